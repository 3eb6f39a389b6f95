import QtQuick
import Nivaro.Core
import Nivaro.OnlineExam
import Nivaro.UiKit as UI

// One row of the answer sheet: the question's number in the exam, its lesson and the choice on
// screen ("بدون پاسخ" when none) with where it stands. A tap opens that question.
UI.Inkwell {
    id: root

    property int position: 0
    property var question: null
    property var answer: ({ option: 0, mark: AnswerMark.Saved })
    property var action: null
    readonly property string choice: answer && answer.option > 0 ? String(answer.option) : "بدون پاسخ"

    objectName: "sheetQuestion" + (position + 1)
    width: parent ? parent.width : 300
    height: 40
    radius: 8
    color: Theme.surface
    hoverColor: UiKitStyle.alpha(Theme.primary.color, 0.12)
    focusColor: UiKitStyle.alpha(Theme.primary.color, 0.2)
    splashColor: UiKitStyle.alpha(Theme.primary.color, 0.25)
    highlightColor: UiKitStyle.alpha(Theme.primary.color, 0.1)
    accessibleName: "سوال " + (position + 1) + "، " + (question ? question.lessonName : "") + "، پاسخ: " + choice
    onTapped: if (typeof root.action === "function") root.action.call(null)

    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        UI.Text {
            width: parent.width / 3
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            text: (root.position + 1) + ")"
        }
        UI.Text {
            width: parent.width / 3
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            text: root.question ? root.question.lessonName : ""
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        // Centred under its heading, as the other two columns.
        Item {
            width: parent.width / 3
            height: parent.height
            Row {
                anchors.centerIn: parent
                spacing: 6
                UI.Text {
                    objectName: "sheetChoice"
                    text: root.choice
                    weight: TextWeight.Bold
                }
                SaveMark {
                    anchors.verticalCenter: parent.verticalCenter
                    mark: root.answer ? root.answer.mark : AnswerMark.Saved
                    hasChoice: false
                }
            }
        }
    }
}
