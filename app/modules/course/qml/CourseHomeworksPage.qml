import QtQuick
import Nivaro.Core
import Nivaro.Course

// The homework of a whole course, one section per meeting. A homework replaces this page.
Item {
    id: root

    property routePage page

    objectName: "courseHomeworksPage"

    CourseHomeworksCubit {
        id: cubit
        contentId: root.page.intParam("courseHomeworksId")
    }
    Component.onCompleted: cubit.onInit()

    ContentPage {
        anchors.fill: parent
        cubit: cubit
        sections: true
        sectionPrefix: "تکالیف "
        itemDelegate: Component {
            HomeworkCard {
                onEnterTapped: (homeworkId) => AppRouter.goNamed("homework/:homeworkId",
                                                                 { homeworkId: homeworkId,
                                                                   courseHomeworksId: root.page.intParam("courseHomeworksId") })
            }
        }
    }
}
