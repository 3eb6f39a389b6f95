import QtQuick
import Nivaro.Core
import Nivaro.Course

// The quizzes of one meeting. Coming back from an online quiz reloads them.
Item {
    id: root

    property routePage page

    objectName: "courseMeetingQuizPage"

    CourseMeetingQuizCubit {
        id: cubit
        contentId: root.page.intParam("CourseMeetingId")
        onEnterQuiz: (refId) => AppRouter.pushNamed("online-meeting-Quiz/:refId",
                                                    { refId: refId, CourseMeetingId: root.page.intParam("CourseMeetingId"),
                                                      CourseId: root.page.intParam("CourseId") })
    }
    Component.onCompleted: cubit.onInit()

    Connections {
        target: AppRouter
        function onPageReturned(openerKey) {
            if (openerKey === root.page.key)
                cubit.onRefresh()
        }
    }

    ContentPage {
        anchors.fill: parent
        cubit: cubit
        titlePrefix: "کوییز "
        countSuffix: " کوییز"
        itemDelegate: Component { QuizTile { cubit: cubit } }
    }
}
