import QtQuick
import Nivaro.Core
import Nivaro.Course

// The quizzes of a whole course, one section per meeting. Coming back from a quiz reloads them.
Item {
    id: root

    property routePage page

    objectName: "courseQuizzesPage"

    CourseQuizzesCubit {
        id: cubit
        contentId: root.page.intParam("courseQuizzesId")
        onEnterQuiz: (refId) => AppRouter.pushNamed("online-Quiz/:refId",
                                                    { refId: refId, courseQuizzesId: root.page.intParam("courseQuizzesId") })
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
        sections: true
        sectionPrefix: "کوییز "
        itemDelegate: Component { QuizTile { cubit: cubit } }
    }
}
