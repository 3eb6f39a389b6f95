import QtQuick
import QtQuick as QQ
import Nivaro.UiBase

// The frame around the whole screen tree: the content fills the window and sees 30 more pixels of
// top inset; the title bar lies over its top edge. Always laid out left to right.
QQ.Item {
    id: root

    default property alias content: contentHolder.data
    // Screens that keep out of the top inset read this.
    readonly property int topInset: WindowFrame.titleBarHeight

    QQ.LayoutMirroring.enabled: false

    QQ.Item {
        id: contentHolder
        objectName: "frameContent"
        anchors.fill: parent
    }

    WindowTitleBar {
        objectName: "titleBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
    }
}
