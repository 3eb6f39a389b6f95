import QtQuick
import Nivaro.Core
import Nivaro.Course

// The quizzes of one meeting. Coming back from an online quiz reloads them.
Item {
    id: root

    property routePage page

    objectName: "courseMeetingQuizPage"

    CourseMeetingQuizCubit {
        id: quizCubit
        contentId: root.page.intParam("CourseMeetingId")
        onEnterQuiz: (refId) => AppRouter.pushNamed("online-meeting-Quiz/:refId",
                                                    { refId: refId, CourseMeetingId: root.page.intParam("CourseMeetingId"),
                                                      CourseId: root.page.intParam("CourseId") })
    }
    Component.onCompleted: quizCubit.onInit()

    Connections {
        target: AppRouter
        function onPageReturned(openerKey) {
            if (openerKey === root.page.key)
                quizCubit.onRefresh()
        }
    }

    ContentPage {
        anchors.fill: parent
        cubit: quizCubit
        titlePrefix: "کوییز "
        countSuffix: " کوییز"
        // Named apart from the tile's own "cubit", which would hide it inside the delegate.
        itemDelegate: Component { QuizTile { cubit: quizCubit } }
    }
}
