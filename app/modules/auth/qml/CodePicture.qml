import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.UiKit as UI

// The picture above the code field: a message bubble floating over its shadow.
QQ.Item {
    id: root

    QQ.Rectangle {
        id: shadow
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        width: 128 + (bubble.lift - 12) * 4
        height: 16
        radius: 8
        color: Theme.shadow
        opacity: 0.35
    }
    QQ.Rectangle {
        id: bubble
        property real lift
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height - 8 - 16 - height - lift
        width: 136
        height: 136
        radius: 68
        color: Theme.primary.color
        UI.Icon {
            anchors.centerIn: parent
            iconSize: 72
            source: UiKitStyle.tint("#FDFDFD", "assets/icons/regular/chat-text.svg")
        }
        QQ.SequentialAnimation on lift {
            // A few floats, then it rests: an idle sign-in screen does not keep drawing.
            loops: 4
            QQ.NumberAnimation { from: 12; to: 24; duration: 900; easing.type: QQ.Easing.InOutSine }
            QQ.NumberAnimation { to: 12; duration: 900; easing.type: QQ.Easing.InOutSine }
        }
    }
}
