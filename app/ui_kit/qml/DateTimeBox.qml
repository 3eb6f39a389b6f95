import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// The box of a date or time picker: icon, label and value, and an arrow that turns while open.
// With Persian active a date value is shown in Jalali.
UI.Inkwell {
    id: root

    property string label: ""
    property bool expanded: false
    property string value: ""
    property string icon: ""
    readonly property bool hasValue: value !== ""
    readonly property string shownValue: Localization.isRtl && value.indexOf("-") >= 0
                                         ? Formatter.gregorianToJalali(value) : value
    readonly property color ink: expanded ? Theme.primary.color : Theme.onSurface
    signal toggled

    height: 67
    radius: 24
    color: Theme.surface
    accessibleName: label + (hasValue ? " " + shownValue : "")
    onTapped: root.toggled()

    UI.Icon {
        id: leading
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        iconSize: 24
        opacity: root.expanded ? 1 : 0.5
        source: UiKitStyle.tint(Theme.primary.color, root.icon)
    }
    UI.Text {
        id: labelText
        objectName: "boxLabel"
        anchors.left: leading.right
        anchors.leftMargin: 12
        anchors.right: arrow.left
        horizontalAlignment: root.hasValue ? QQ.Text.AlignLeft : QQ.Text.AlignHCenter
        y: root.hasValue ? 12 : (root.height - height) / 2
        text: root.label
        size: TextSize.S12
        weight: root.hasValue ? TextWeight.Regular : TextWeight.Medium
        color: root.ink
        QQ.Behavior on y { QQ.NumberAnimation { duration: 300 } }
    }
    UI.Text {
        objectName: "boxValue"
        anchors.left: labelText.left
        anchors.right: labelText.right
        y: 34
        // Set, not natural: a value in Latin digits still starts where the label does.
        horizontalAlignment: QQ.Text.AlignLeft
        visible: root.hasValue
        opacity: root.hasValue ? 1 : 0
        text: root.shownValue
        size: TextSize.S12
        weight: TextWeight.Medium
        color: root.ink
        QQ.Behavior on opacity { QQ.NumberAnimation { duration: 300 } }
    }
    UI.Icon {
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        iconSize: 20
        rotation: root.expanded ? 180 : 0
        source: UiKitStyle.tint(root.ink, "assets/icons/bold/caret-down.svg")
        QQ.Behavior on rotation { QQ.NumberAnimation { duration: 300 } }
    }
}
