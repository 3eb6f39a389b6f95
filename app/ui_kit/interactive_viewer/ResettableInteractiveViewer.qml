import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.UiBase
import Nivaro.UiKit as UI

// A still picture from an address, shown whole, that zooms: a pinch (or Ctrl and the wheel, or
// Enter) beyond 1x lifts a larger copy onto a dimmed layer over the window, where it can be
// zoomed further and moved; a tap on the dark layer (or Escape) puts everything back.
QQ.Item {
    id: root

    property url source
    property real radius: 0
    // The largest scale of a finished gesture on the lifted copy.
    property real maxScale: 4
    readonly property bool zooming: zoomLayer.opened
    // The pinch in progress and the scale kept from finished ones.
    property real gestureScale: 1
    property real zoomScale: 1
    property point focalFraction: Qt.point(0.5, 0.5)

    function _begin(fx, fy) {
        root.focalFraction = Qt.point(Math.max(0, Math.min(1, fx)), Math.max(0, Math.min(1, fy)))
    }
    function _update(scale) {
        root.gestureScale = scale
        if (scale > 1 && !zoomLayer.opened)
            zoomLayer.open()
    }
    function _end() {
        if (!zoomLayer.opened || root.gestureScale <= 1) {
            root.gestureScale = 1
            return
        }
        root.zoomScale = Math.max(1, Math.min(root.maxScale, root.zoomScale * root.gestureScale))
        root.gestureScale = 1
    }
    function endZoom() {
        root.gestureScale = 1
        root.zoomScale = 1
        zoomLayer.close()
    }
    readonly property real shownScale: Math.max(0.8, Math.min(root.maxScale, root.zoomScale * root.gestureScale))

    activeFocusOnTab: true
    Accessible.role: Accessible.Graphic
    Accessible.name: "تصویر؛ برای بزرگ‌نمایی Enter را بزنید"
    QQ.Keys.onReturnPressed: { root._begin(0.5, 0.5); root._update(2); root._end() }
    QQ.Keys.onEnterPressed: { root._begin(0.5, 0.5); root._update(2); root._end() }

    QQ.Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: "transparent"
        border.width: root.activeFocus ? 2 : 0
        border.color: Theme.primary.color
    }

    UI.NetworkImage {
        id: inPlace
        objectName: "viewerPicture"
        anchors.fill: parent
        anchors.margins: 15
        url: root.source
        fit: QQ.Image.PreserveAspectFit
        scale: zoomLayer.opened ? 1 : Math.max(1, root.gestureScale)
    }

    QQ.PinchHandler {
        target: null
        onActiveChanged: {
            if (active)
                root._begin(centroid.position.x / root.width, centroid.position.y / root.height)
            else
                root._end()
        }
        onActiveScaleChanged: if (active) root._update(activeScale)
    }
    QQ.WheelHandler {
        acceptedModifiers: Qt.ControlModifier
        onWheel: (event) => {
            root._begin(point.position.x / root.width, point.position.y / root.height)
            root._update(event.angleDelta.y > 0 ? 1.25 : 0.8)
            root._end()
        }
    }

    QQC2.Popup {
        id: zoomLayer
        objectName: "zoomLayer"
        parent: QQC2.Overlay.overlay
        x: 0
        y: 0
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        modal: true
        dim: false
        padding: 0
        closePolicy: QQC2.Popup.CloseOnEscape
        onClosed: { root.gestureScale = 1; root.zoomScale = 1 }
        background: QQ.Rectangle {
            objectName: "zoomBackdrop"
            color: Qt.rgba(0, 0, 0, 0.85)
            QQ.TapHandler { onTapped: root.endZoom() }
        }
        contentItem: QQ.Item {
            // At most 1024 wide, centred.
            QQ.Flickable {
                id: pan
                width: Math.min(parent.width, 1024)
                height: parent.height
                anchors.horizontalCenter: parent.horizontalCenter
                contentWidth: Math.max(width, copy.width * root.shownScale)
                contentHeight: Math.max(height, copy.height * root.shownScale)
                clip: true
                QQ.Item {
                    width: pan.contentWidth
                    height: pan.contentHeight
                    UI.NetworkImage {
                        id: copy
                        objectName: "zoomedPicture"
                        width: Math.min(pan.width, root.width)
                        height: root.height
                        x: (parent.width - width * root.shownScale) / 2
                        y: (parent.height - height * root.shownScale) / 2
                        transformOrigin: QQ.Item.TopLeft
                        scale: root.shownScale
                        url: root.source
                        fit: QQ.Image.PreserveAspectFit
                    }
                }
                QQ.PinchHandler {
                    target: null
                    onActiveChanged: if (!active) root._end()
                    onActiveScaleChanged: if (active) root.gestureScale = activeScale
                }
                QQ.WheelHandler {
                    acceptedModifiers: Qt.ControlModifier
                    onWheel: (event) => { root._update(event.angleDelta.y > 0 ? 1.25 : 0.8); root._end() }
                }
            }
        }
    }
}
