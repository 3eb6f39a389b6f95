pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import Nivaro.UiBase

// One button of the title bar. Its glyph is drawn in the icon colour; the backgrounds follow the
// brightness and whether this is the close button.
QQ.Item {
    id: root

    // "minimize", "maximize", "restore" or "close"
    property string kind: "minimize"
    property string accessibleName: kind
    signal clicked

    readonly property bool dark: Theme.darkMode
    readonly property bool closeButton: kind === "close"
    readonly property color iconColor: dark ? "white" : "black"
    readonly property color hoverColor: closeButton ? "#CCFF0000" : (dark ? Qt.rgba(1, 1, 1, 0.24) : Qt.rgba(0, 0, 0, 0.26))
    readonly property color pressedColor: closeButton ? "#FF0000" : (dark ? Qt.rgba(1, 1, 1, 0.54) : Qt.rgba(0, 0, 0, 0.54))
    readonly property color background: mouse.pressed ? pressedColor : (mouse.containsMouse ? hoverColor : "transparent")

    width: 46
    height: 30
    QQ.Accessible.role: QQ.Accessible.Button
    QQ.Accessible.name: accessibleName
    QQ.Accessible.onPressAction: root.clicked()

    QQ.Rectangle {
        anchors.fill: parent
        color: root.background
    }

    QQ.Item {
        anchors.centerIn: parent
        width: 10
        height: 10

        QQ.Rectangle {
            visible: root.kind === "minimize"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 1
            color: root.iconColor
        }
        QQ.Rectangle {
            visible: root.kind === "maximize"
            anchors.fill: parent
            color: "transparent"
            border.width: 1
            border.color: root.iconColor
        }
        QQ.Rectangle {
            visible: root.kind === "restore"
            x: 2
            y: -2
            width: 8
            height: 8
            color: "transparent"
            border.width: 1
            border.color: root.iconColor
        }
        QQ.Rectangle {
            visible: root.kind === "restore"
            y: 2
            width: 8
            height: 8
            color: root.background
            border.width: 1
            border.color: root.iconColor
        }
        QQ.Repeater {
            model: root.closeButton ? [45, -45] : []
            delegate: QQ.Rectangle {
                required property int modelData
                anchors.centerIn: parent
                width: 13
                height: 1
                rotation: modelData
                antialiasing: true
                color: root.iconColor
            }
        }
    }

    QQ.MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
}
