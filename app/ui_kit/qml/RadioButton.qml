import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// A 50-high tile with a centred title; selected when `value` equals `groupValue`, shown by a
// primary border and a check mark sliding in from the right edge.
UI.Inkwell {
    id: root

    property string title: ""
    property var value
    property var groupValue
    readonly property bool selected: value === groupValue
    signal changed(var value)

    implicitHeight: 50
    implicitWidth: 200
    height: 50
    radius: 8
    color: "transparent"
    border.width: 1
    border.color: selected ? Theme.primary.color : Theme.outlineLight
    accessibleName: title
    QQ.Accessible.role: QQ.Accessible.RadioButton
    QQ.Accessible.checked: selected
    onTapped: root.changed(root.value)

    UI.Text {
        anchors.centerIn: parent
        text: root.title
        size: TextSize.S16
        weight: TextWeight.Bold
    }

    QQ.Item {
        anchors.fill: parent
        clip: true
        // Always measured from the right edge, as the tile's design has it.
        QQ.LayoutMirroring.enabled: false
        UI.Icon {
            objectName: "check"
            iconSize: 24
            anchors.verticalCenter: parent.verticalCenter
            x: parent.width - width - (root.selected ? 15 : -30)
            source: UiKitStyle.tint(Theme.primary.color, "assets/icons/bold/check.svg")
            QQ.Behavior on x { QQ.NumberAnimation { duration: 200 } }
        }
    }
}
