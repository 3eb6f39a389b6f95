import QtQuick
import Nivaro.Core
import Nivaro.Video
import Nivaro.UiKit as UI

// A video over the whole window, for a course meeting's, a quiz's or an exam analysis's video.
// show(link) opens it and resolves when it is closed; closing it ends the player and playback.
UI.Dialog {
    id: root
    accessibleName: "پخش‌کننده ویدیو"

    property string analysisVideoLink: ""
    // The player while the dialog is open (for tests and owners that pause it).
    readonly property var player: playerLoader.item

    function showLink(link) {
        root.analysisVideoLink = link
        return root.show()
    }

    objectName: "videoPlayerDialog"
    maxWidth: parent ? parent.width : 100000
    maxHeight: parent ? parent.height : 100000
    insetPadding: 0
    padding: 0
    radius: 0
    color: "#303030"

    Item {
        width: root.availableWidth
        height: root.availableHeight

        Loader {
            id: playerLoader
            anchors.fill: parent
            // Made when the dialog opens and gone when it closes.
            active: root.opened || root.visible
            sourceComponent: VideoPlayer {
                url: root.analysisVideoLink
                radius: 0
                inDialog: true
                focus: true
            }
        }

        UI.IconButton {
            objectName: "videoDialogClose"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: 16
            anchors.rightMargin: 16
            LayoutMirroring.enabled: false
            shape: IconButtonShape.Square
            size: 48
            color: "#757575"
            iconColor: "#F5F5F5"
            icon: "assets/icons/regular/x.svg"
            toolTip: "بستن"
            action: () => root.pop(undefined)
        }
    }
}
