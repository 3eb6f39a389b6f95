import QtQuick
import Nivaro.Core
import Nivaro.Course

// The videos of one meeting, in a grid.
Item {
    id: root

    property routePage page

    objectName: "courseMeetingVideoPage"

    CourseMeetingVideoCubit {
        id: cubit
        contentId: root.page.intParam("CourseMeetingId")
    }
    Component.onCompleted: cubit.onInit()

    ContentPage {
        anchors.fill: parent
        cubit: cubit
        titlePrefix: "ویدیو "
        countSuffix: " ویدیو"
        columns: Math.floor(Math.max((width - 32) / 180, 2))
        cellHeight: 227
        numbered: true
        itemDelegate: Component { MeetingVideoCard {} }
    }
}
