import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// An icon button that shakes up and down by `distance` in one-second movements: first after
// `startDelay`, then every 5 seconds, while it is on screen.
QQ.Item {
    id: root

    property string icon: "assets/icons/regular/bell.svg"
    property string toolTip: ""
    property real distance: 6
    property int startDelay: 500
    property var action: null
    property real offset: 0

    implicitWidth: button.width
    implicitHeight: button.height

    UI.IconButton {
        id: button
        y: root.offset
        icon: root.icon
        toolTip: root.toolTip
        action: root.action
    }

    QQ.SequentialAnimation {
        id: shake
        QQ.NumberAnimation { target: root; property: "offset"; to: -root.distance; duration: 250 }
        QQ.NumberAnimation { target: root; property: "offset"; to: root.distance; duration: 250 }
        QQ.NumberAnimation { target: root; property: "offset"; to: -root.distance; duration: 250 }
        QQ.NumberAnimation { target: root; property: "offset"; to: 0; duration: 250 }
    }
    QQ.Timer {
        interval: root.startDelay
        running: root.visible
        onTriggered: {
            shake.restart()
            repeat.start()
        }
    }
    QQ.Timer {
        id: repeat
        interval: 5000
        repeat: true
        running: false
        onTriggered: if (root.visible) shake.restart()
    }
}
