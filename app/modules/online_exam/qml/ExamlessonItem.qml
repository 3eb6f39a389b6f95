import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// One lesson of the answer sheet, opened or closed as the state holder keeps it, with a row per
// question of that lesson.
UI.ExpantionTile {
    id: root

    property int position: 0
    property var lesson: null
    property var questions: []     // the whole exam's questions, in exam order
    property var answers: ({})
    property var toggleAction: null
    property var questionAction: null
    readonly property var mine: {
        const out = []
        for (let i = 0; i < questions.length; ++i)
            if (lesson && questions[i].lessonId === lesson.id)
                out.push({ position: i, question: questions[i] })
        return out
    }

    objectName: "sheetLesson" + (position + 1)
    title: (position + 1) + ") " + (lesson ? lesson.name : "") + "    تعداد سوالات: " + mine.length
    initiallyExpanded: lesson ? lesson.isExpanded : false
    onExpandedChanged: if (lesson && expanded !== lesson.isExpanded && root.toggleAction) root.toggleAction(lesson.id)

    Column {
        width: parent ? parent.width : 300
        spacing: 10
        Row {
            width: parent.width
            Repeater {
                model: ["شماره سوال", "نام درس", "پاسخ شما"]
                delegate: UI.Text {
                    required property string modelData
                    width: parent.width / 3
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    size: TextSize.S12
                    weight: TextWeight.Bold
                }
            }
        }
        Repeater {
            model: root.mine
            delegate: ExamQuestionItem {
                required property var modelData
                width: parent.width
                position: modelData.position
                question: modelData.question
                answer: root.answers[String(modelData.question.id)]
                action: () => { if (root.questionAction) root.questionAction(modelData.question.id) }
            }
        }
    }
}
