import QtQuick
import Nivaro.Core
import Nivaro.Course

// The quizzes of a whole course, one section per meeting. Coming back from a quiz reloads them.
Item {
    id: root

    property routePage page

    objectName: "courseQuizzesPage"

    CourseQuizzesCubit {
        id: quizCubit
        contentId: root.page.intParam("courseQuizzesId")
        onEnterQuiz: (refId) => AppRouter.pushNamed("online-Quiz/:refId",
                                                    { refId: refId, courseQuizzesId: root.page.intParam("courseQuizzesId") })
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
        sections: true
        sectionPrefix: "کوییز "
        // Named apart from the tile's own "cubit", which would hide it inside the delegate.
        itemDelegate: Component { QuizTile { cubit: quizCubit } }
    }
}
