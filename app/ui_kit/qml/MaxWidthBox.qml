import QtQuick
import QtQuick as QQ

// Limits its content to `maxWidth` and places it at `alignment` (centre) in the space it gets.
QQ.Item {
    id: root

    property real maxWidth: 720
    property int alignment: Qt.AlignHCenter
    default property alias content: holder.data
    readonly property QQ.Item contentArea: holder

    QQ.Item {
        id: holder
        objectName: "maxWidthContent"
        width: Math.min(root.width, root.maxWidth)
        height: root.height
        x: (root.alignment & Qt.AlignLeft) ? 0 : (root.alignment & Qt.AlignRight) ? root.width - width : (root.width - width) / 2
    }
}
