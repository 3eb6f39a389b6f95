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
            model: root.mine.length
            delegate: ExamQuestionItem {
                required property int index
                readonly property var entry: index < root.mine.length ? root.mine[index] : null
                width: parent.width
                position: entry ? entry.position : 0
                question: entry ? entry.question : null
                answer: entry ? root.answers[String(entry.question.id)] : undefined
                action: () => { if (root.questionAction && entry) root.questionAction(entry.question.id) }
            }
        }
    }
}
