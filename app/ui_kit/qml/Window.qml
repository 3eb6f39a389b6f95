import QtQuick
import QtQuick as QQ
import QtQuick.Window as QW
import Nivaro.UiBase

// The frame around the whole screen tree: the content fills the window and sees 30 more pixels of
// top inset; the title bar lies over its top edge, and thin resize edges run round the window.
// Always laid out left to right. The title bar and the edges sit in a layer above the dialogs and
// sheets (the window's popup layer included), so that the window can be minimised, maximised,
// closed, moved and resized while any of them is open.
QQ.Item {
    id: root

    default property alias content: contentHolder.data
    // Screens that keep out of the top inset read this.
    readonly property int topInset: WindowFrame.titleBarHeight
    // The layer that holds the title bar and the resize edges.
    readonly property QQ.Item chrome: chromeLayer

    QQ.LayoutMirroring.enabled: false

    QQ.Item {
        id: contentHolder
        objectName: "frameContent"
        anchors.fill: parent
    }

    QQ.Item {
        id: chromeLayer
        objectName: "windowChrome"
        readonly property QQ.Item host: QW.Window.window ? QW.Window.window.contentItem : null
        // Full screen belongs to the picture alone.
        readonly property bool fullScreen: QW.Window.visibility === QW.Window.FullScreen
        parent: host ? host : root
        // Above the window's popup layer, whose stacking value is one above a million.
        z: 1000002
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        visible: !fullScreen
        // The layer itself is not a target: the pointer and the wheel pass through it to the
        // dialogs and pages below, and only the bar and the edges take them.
        containmentMask: QQ.Item {}
        QQ.LayoutMirroring.enabled: false
        QQ.LayoutMirroring.childrenInherit: true

        WindowTitleBar {
            objectName: "titleBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
        }

        // Edges and corners; a window that is maximised is not resized by them.
        QQ.Repeater {
            model: [
                { edges: Qt.LeftEdge | Qt.TopEdge, cursor: Qt.SizeFDiagCursor, name: "resizeTopLeft" },
                { edges: Qt.RightEdge | Qt.TopEdge, cursor: Qt.SizeBDiagCursor, name: "resizeTopRight" },
                { edges: Qt.LeftEdge | Qt.BottomEdge, cursor: Qt.SizeBDiagCursor, name: "resizeBottomLeft" },
                { edges: Qt.RightEdge | Qt.BottomEdge, cursor: Qt.SizeFDiagCursor, name: "resizeBottomRight" },
                { edges: Qt.LeftEdge, cursor: Qt.SizeHorCursor, name: "resizeLeft" },
                { edges: Qt.RightEdge, cursor: Qt.SizeHorCursor, name: "resizeRight" },
                { edges: Qt.TopEdge, cursor: Qt.SizeVerCursor, name: "resizeTop" },
                { edges: Qt.BottomEdge, cursor: Qt.SizeVerCursor, name: "resizeBottom" }
            ]
            delegate: QQ.MouseArea {
                id: edge
                required property var modelData
                readonly property int edges: modelData.edges
                readonly property int margin: WindowFrame.resizeMargin
                readonly property bool corner: (edges & (Qt.LeftEdge | Qt.RightEdge)) && (edges & (Qt.TopEdge | Qt.BottomEdge))
                // Set when the window system does not take the resize: the frame follows the pointer.
                property bool selfDriven: false
                property rect from
                property point start

                objectName: modelData.name
                enabled: !WindowFrame.maximized && !chromeLayer.fullScreen
                cursorShape: modelData.cursor
                width: (edges & (Qt.LeftEdge | Qt.RightEdge)) ? margin * (corner ? 2 : 1) : chromeLayer.width - 4 * margin
                height: (edges & (Qt.TopEdge | Qt.BottomEdge)) ? margin * (corner ? 2 : 1) : chromeLayer.height - 4 * margin
                x: (edges & Qt.LeftEdge) ? 0 : (edges & Qt.RightEdge) ? chromeLayer.width - width : 2 * margin
                y: (edges & Qt.TopEdge) ? 0 : (edges & Qt.BottomEdge) ? chromeLayer.height - height : 2 * margin
                z: corner ? 1 : 0

                onPressed: (mouse) => {
                    selfDriven = !WindowFrame.startSystemResize(edges)
                    if (selfDriven) {
                        from = WindowFrame.geometry()
                        start = edge.mapToGlobal(mouse.x, mouse.y)
                    }
                }
                onPositionChanged: (mouse) => {
                    if (!selfDriven)
                        return
                    const now = edge.mapToGlobal(mouse.x, mouse.y)
                    WindowFrame.resizeFrom(edges, from, now.x - start.x, now.y - start.y)
                }
                onReleased: selfDriven = false
            }
        }
    }
}
