import QtQuick
import Nivaro.Core
import Nivaro.OnlineExam
import Nivaro.UiKit as UI
import Nivaro.InteractiveViewer

// One question page: its number, its text or picture, a line, then its choices with where the
// answer stands.
Flickable {
    id: root

    property int number: 1
    property var question: null
    // {"option": n, "mark": AnswerMark} of this question.
    property var answer: ({ option: 0, mark: AnswerMark.Saved })
    property var answerAction: null
    readonly property var options: question ? [question.options.option1, question.options.option2,
                                               question.options.option3, question.options.option4] : []
    readonly property bool isPicture: question ? question.questionContext.startsWith("http") : false

    clip: true
    contentHeight: column.height + 24
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        spacing: 8

        Item {
            width: parent.width
            height: Math.max(numberText.implicitHeight, mark.implicitHeight)
            UI.Text {
                id: numberText
                objectName: "questionNumber"
                anchors.left: parent.left
                text: "  " + root.number + ")"
                size: TextSize.S16
                weight: TextWeight.Bold
            }
            SaveMark {
                id: mark
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                mark: root.answer ? root.answer.mark : AnswerMark.Saved
                hasChoice: root.answer ? root.answer.option > 0 : false
            }
        }

        ResettableInteractiveViewer {
            width: parent.width
            height: 220
            visible: root.isPicture
            source: root.isPicture ? root.question.questionContext : ""
            radius: 16
        }
        UI.Text {
            objectName: "questionText"
            x: 16
            width: parent.width - 32
            visible: !root.isPicture
            text: root.question ? root.question.questionContext : ""
            size: TextSize.S14
            wrapMode: Text.WordWrap
            // Set, so that it follows the page's direction even without letters to give one.
            horizontalAlignment: Text.AlignLeft
        }
        UI.Divider { width: parent.width }

        Repeater {
            model: root.options.length
            delegate: QuestionOptionItem {
                required property int index
                // A choice that does not exist is left out; the others keep their numbers.
                visible: root.options[index] !== "#@#"
                width: column.width
                number: index + 1
                optionText: root.options[index]
                selected: root.answer ? root.answer.option === index + 1 : false
                saving: root.answer ? root.answer.mark !== AnswerMark.Saved : false
                action: () => { if (root.answerAction) root.answerAction(root.question.id, index + 1) }
            }
        }
    }
}
