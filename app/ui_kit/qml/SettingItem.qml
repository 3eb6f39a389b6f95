import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// A 48-high row: a label, then a switch for a boolean value, else the value and a forward arrow
// that follows the text direction.
UI.Inkwell {
    id: root

    property string label: ""
    property var value: undefined

    signal changed(var value)

    width: parent ? parent.width : 200
    height: 48
    radius: 8
    color: "transparent"
    accessibleName: label
    onTapped: typeof root.value === "boolean" ? root.changed(!root.value) : root.changed(root.value)

    UI.Text {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        size: TextSize.S14
        weight: TextWeight.Medium
    }
    UI.Switch {
        visible: typeof root.value === "boolean"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        value: root.value === true
        accessibleName: root.label
        onChanged: (v) => root.changed(v)
    }
    QQ.Row {
        visible: typeof root.value !== "boolean"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        UI.Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.value === undefined ? "" : String(root.value)
            color: Theme.outlineMedium
        }
        UI.Icon {
            anchors.verticalCenter: parent.verticalCenter
            iconSize: 18
            source: UiKitStyle.tint(Theme.outlineMedium, Localization.isRtl ? "assets/icons/regular/caret-left.svg" : "assets/icons/regular/caret-right.svg")
        }
    }
}
