import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// A network picture that can be zoomed (wheel or double tap, 1x to 4x) and moved while zoomed.
UI.Dialog {
    id: root
    accessibleName: Localization.code === "fa" ? "تصویر" : "Picture"

    property var url: undefined

    maxWidth: 720
    maxHeight: 600
    padding: 8
    onAboutToShow: zoom.scale = 1

    QQ.Item {
        width: root.availableWidth
        height: root.availableHeight
        clip: true
        QQ.Flickable {
            id: flick
            anchors.fill: parent
            contentWidth: width * zoom.scale
            contentHeight: height * zoom.scale
            boundsBehavior: QQ.Flickable.StopAtBounds
            QQ.Item {
                id: zoom
                width: flick.width
                height: flick.height
                transformOrigin: QQ.Item.TopLeft
                UI.NetworkImage {
                    anchors.fill: parent
                    url: root.url
                    fit: QQ.Image.PreserveAspectFit
                }
            }
            QQ.TapHandler {
                onDoubleTapped: zoom.scale = zoom.scale > 1 ? 1 : 2
            }
            QQ.WheelHandler {
                onWheel: (event) => zoom.scale = Math.max(1, Math.min(4, zoom.scale * (event.angleDelta.y > 0 ? 1.25 : 0.8)))
            }
        }
        UI.IconButton {
            anchors.top: parent.top
            anchors.right: parent.right
            size: 36
            color: Theme.surface
            iconColor: Theme.onSurface
            icon: "assets/icons/bold/x.svg"
            toolTip: Localization.text("Close", "بستن")
            action: () => root.pop(undefined)
        }
    }
}
