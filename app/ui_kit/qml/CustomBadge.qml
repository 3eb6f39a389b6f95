import QtQuick
import QtQuick as QQ

// A badge control laid over a child, both centred, nothing clipped.
QQ.Item {
    id: root

    property QQ.Item badge: null
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    QQ.Item {
        id: holder
        anchors.centerIn: parent
        width: childrenRect.width
        height: childrenRect.height
    }
    QQ.Item {
        anchors.centerIn: parent
        width: root.badge ? root.badge.width : 0
        height: root.badge ? root.badge.height : 0
        data: root.badge ? [root.badge] : []
    }
}
