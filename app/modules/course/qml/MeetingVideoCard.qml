import QtQuick
import Nivaro.Core
import Nivaro.Course
import Nivaro.Video
import Nivaro.UiKit as UI

// A video of the meeting: its poster with a play button; a tap plays it in the player dialog.
UI.Inkwell {
    id: root

    property var modelData

    function play() { return playerDialog.showLink(root.modelData.link) }

    objectName: "meetingVideoCard"
    radius: 12
    color: Theme.surfaceHigh
    // The videos have no titles: their place in the list tells them apart (given by the page).
    property int position: 0
    accessibleName: "پخش ویدیو" + (position > 0 ? " " + position : "")
    onTapped: root.play()

    UI.NetworkImage {
        anchors.fill: parent
        url: root.modelData && root.modelData.bannerPicPath ? root.modelData.bannerPicPath : undefined
    }
    Rectangle {
        anchors.centerIn: parent
        width: 56
        height: 56
        radius: 28
        color: Qt.rgba(0, 0, 0, 0.5)
        UI.Icon { anchors.centerIn: parent; iconSize: 28; source: UiKitStyle.tint("#FFFFFF", "assets/icons/fill/play-fill.svg") }
    }

    VideoPlayerDialog {
        id: playerDialog
    }
}
