import QtQuick
import Nivaro.Core
import Nivaro.OnlineExam
import Nivaro.UiKit as UI

// The answer sheet: every lesson with its questions and the choices on screen; it follows the
// state while open. A question's row opens that question and closes the sheet.
UI.BottomSheet {
    id: root
    objectName: "examOverviewSheet"

    required property OnlineExamCubit cubit
    readonly property var exam: cubit.state.exam

    title: "پاسخ برگ"
    maxWidth: 650
    draggable: true
    openFraction: 0.65
    minFraction: 0.4
    maxFraction: 0.95

    // Fills the sheet's body, which keeps its own margins.
    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: lessons.height + 24
        Column {
            id: lessons
            width: parent.width
            spacing: 15
            Repeater {
                // A count, not the list: the rows stay while the state changes under the open sheet.
                model: root.exam ? root.exam.lessons.length : 0
                delegate: ExamlessonItem {
                    required property int index
                    width: lessons.width
                    position: index
                    lesson: root.exam && index < root.exam.lessons.length ? root.exam.lessons[index] : null
                    questions: root.exam ? root.exam.questions : []
                    answers: root.cubit.state.answers
                    toggleAction: (id) => root.cubit.onLessonOverviewTapped(id)
                    questionAction: (id) => { root.cubit.onQuestionOverviewTapped(id); root.pop(undefined) }
                }
            }
        }
    }
}
