import QtQuick
import Nivaro.Core
import Nivaro.Course

// The booklets of one meeting.
Item {
    id: root

    property routePage page

    objectName: "courseMeetingBookletPage"

    CourseMeetingBookletCubit {
        id: cubit
        contentId: root.page.intParam("CourseMeetingId")
    }
    Component.onCompleted: cubit.onInit()

    ContentPage {
        anchors.fill: parent
        cubit: cubit
        titlePrefix: "جزوات "
        countSuffix: " جزوه"
        itemDelegate: Component { BookletCard {} }
    }
}
