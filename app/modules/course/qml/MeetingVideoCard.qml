import QtQuick
import Nivaro.Core
import Nivaro.Course
import Nivaro.UiKit as UI

// A video of the meeting: its poster with a play button. The player is not built yet; the video
// opens with the system's handler meanwhile.
UI.Inkwell {
    id: root

    property var modelData

    function play() { ContentLinks.open(root.modelData.link) }

    objectName: "meetingVideoCard"
    radius: 12
    color: Theme.surfaceHigh
    accessibleName: "پخش ویدیو"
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
}
