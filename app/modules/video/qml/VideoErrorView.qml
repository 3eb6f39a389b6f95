import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// The card's error face: a greyed picture and a round retry button. The button's place follows
// the card's layout, in place or in the full-screen dialog, and does not mirror.
Item {
    id: root

    property bool inDialog: false
    signal retry()

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    UI.Icon {
        anchors.centerIn: parent
        iconSize: Math.min(300, root.width, root.height)
        source: UiKitStyle.tint("#9E9E9E", "assets/icons/regular/video-camera-slash.svg")
    }

    UI.IconButton {
        objectName: "videoRetry"
        size: root.inDialog ? 60 : 48
        iconSize: root.inDialog ? 38 : 32
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: Math.max(0, root.width / 2 - (root.inDialog ? 110 : 85))
        anchors.bottomMargin: root.inDialog ? Math.max(0, root.height / 2 - 88) : 45
        color: "#757575"
        iconColor: "#F5F5F5"
        icon: "assets/icons/regular/arrows-clockwise.svg"
        toolTip: "تلاش مجدد"
        action: () => root.retry()
    }
}
