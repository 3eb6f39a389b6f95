import QtQuick
import Nivaro.Core
import Nivaro.Course

// The homework of one meeting. A homework opens below this page, so back returns here.
Item {
    id: root

    property routePage page

    objectName: "courseMeetingHomeworkPage"

    CourseMeetingHomeworkCubit {
        id: cubit
        contentId: root.page.intParam("CourseMeetingId")
    }
    Component.onCompleted: cubit.onInit()

    ContentPage {
        anchors.fill: parent
        cubit: cubit
        titlePrefix: "تکلیف "
        countSuffix: " تکلیف"
        itemDelegate: Component {
            HomeworkCard {
                onEnterTapped: (homeworkId) => AppRouter.push(root.page.location.split("?")[0] + "/homework/" + homeworkId)
            }
        }
    }
}
