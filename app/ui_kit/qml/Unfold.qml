import QtQuick
import QtQuick as QQ

// What a picker unfolds: it fades in from above and from the side over 300 ms.
QQ.Item {
    id: root

    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    opacity: 0
    QQ.Component.onCompleted: appear.start()

    QQ.Item {
        id: holder
        width: root.width
        height: root.height
    }
    QQ.ParallelAnimation {
        id: appear
        QQ.NumberAnimation { target: root; property: "opacity"; from: 0; to: 1; duration: 300 }
        QQ.NumberAnimation { target: holder; property: "y"; from: -20; to: 0; duration: 300; easing.type: QQ.Easing.OutCubic }
        QQ.NumberAnimation { target: holder; property: "x"; from: 20; to: 0; duration: 300; easing.type: QQ.Easing.OutCubic }
    }
}
