import QtQuick
import QtQuick as QQ
import Nivaro.UiBase

// Wraps a control without changing how it looks; a secret pattern of primary and secondary taps
// runs `action`. A long press starts the count anew.
QQ.Item {
    id: root

    default property alias content: holder.data
    signal action

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    TombCounter {
        id: counter
        onTriggered: root.action()
    }

    QQ.Item {
        id: holder
        anchors.fill: parent
    }

    QQ.MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: (mouse) => mouse.button === Qt.RightButton ? counter.secondaryTap() : counter.primaryTap()
        onPressAndHold: counter.longPress()
    }
}
