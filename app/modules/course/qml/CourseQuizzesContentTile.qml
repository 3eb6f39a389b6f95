import QtQuick
import Nivaro.Core
import Nivaro.Course
import Nivaro.Video
import Nivaro.UiKit as UI

// A quiz: its dates, three facts and its actions: enter while it can be joined, otherwise the
// analysis video, the files and the result report once results are open.
Column {
    id: root

    required property var quiz
    // The enter and result actions: each returns its work (a PendingWork), during which the
    // button that started it stays inert. The result action takes this tile's download.
    property var enterAction: null
    property var resultAction: null
    readonly property bool hasAnalysis: quiz.analysisVideoLink !== undefined && quiz.analysisVideoLink !== null && quiz.analysisVideoLink !== ""
    readonly property alias resultDownload: download

    signal questionsTapped
    signal answersTapped

    function waitNotice() { SnackBar.show("لطفا تا پایان کوییز منتظر باشید!", SnackType.Warning) }

    objectName: "quizTile"
    spacing: 12

    FileDownload { id: download }

    Flow {
        width: root.width
        spacing: 16
        Repeater {
            model: {
                const out = [["شروع از", root.quiz.startDateTime], ["پایان در", root.quiz.endDateTime]]
                const res = root.quiz.resAccessTime
                if (res !== undefined && res !== null && res !== "")
                    out.push(["مشاهده نتایج از", res])
                return out
            }
            Row {
                id: date
                required property var modelData
                objectName: "quizDate"
                spacing: 6
                UI.Icon { iconSize: 16; source: UiKitStyle.tint(Theme.primary.color, "assets/icons/regular/calendar.svg") }
                UI.Text { text: date.modelData[0] + " " + date.modelData[1]; type: TextType.CaptionMd }
            }
        }
    }

    Row {
        id: facts
        width: root.width
        spacing: 8
        Repeater {
            model: [
                ["مدت زمان کوییز:", root.quiz.duration + " دقیقه"],
                ["تعداد سوالات کوییز:", root.quiz.onlineExamQuestionCount + " سوال"],
                ["نمره منفی:", root.quiz.hasNegativePoint ? "دارد" : "ندارد"]
            ]
            Rectangle {
                id: fact
                required property var modelData
                width: (facts.width - 2 * facts.spacing) / 3
                height: 56
                radius: 8
                color: Theme.surfaceHigh
                Column {
                    anchors.centerIn: parent
                    spacing: 2
                    UI.Text { anchors.horizontalCenter: parent.horizontalCenter; text: fact.modelData[0]; type: TextType.CaptionMd; color: Theme.outlineBold }
                    UI.Text { anchors.horizontalCenter: parent.horizontalCenter; text: fact.modelData[1]; type: TextType.BodyMd; weight: TextWeight.Bold }
                }
            }
        }
    }

    UI.Button {
        objectName: "enterQuiz"
        visible: root.quiz.canUserJoinExam
        width: root.width
        text: "ورود به کوییز"
        Accessible.name: text
        action: () => root.enterAction ? root.enterAction() : undefined
    }
    Row {
        id: actions
        visible: !root.quiz.canUserJoinExam
        width: root.width
        spacing: 8
        readonly property real buttonWidth: (width - 2 * spacing) / 3
        UI.OutlinedButton {
            objectName: "analysisButton"
            width: actions.buttonWidth
            size: ButtonSize.Sm
            text: "تحلیل سوالات"
            Accessible.name: text
            disabled: root.quiz.canUserAccessRes && !root.hasAnalysis
            action: () => root.quiz.canUserAccessRes ? analysisDialog.showLink(root.quiz.analysisVideoLink) : root.waitNotice()
        }
        UI.OutlinedButton {
            objectName: "questionsButton"
            width: actions.buttonWidth
            size: ButtonSize.Sm
            text: "دانلود سوال ها"
            Accessible.name: text
            action: () => root.quiz.canUserAccessRes ? sheet.show() : root.waitNotice()
        }
        UI.Button {
            objectName: "resultButton"
            width: actions.buttonWidth
            size: ButtonSize.Sm
            // While the report downloads: its progress, on the control that started it.
            text: !download.running ? "مشاهده نتایج"
                  : download.fraction >= 0 ? Math.round(download.fraction * 100) + "٪"
                  : Formatter.byteToText(download.received)
            Accessible.name: "مشاهده نتایج"
            // The spinner while the report's work runs, and all along its download.
            loading: download.running ? true : undefined
            action: () => !root.quiz.canUserAccessRes ? root.waitNotice()
                          : root.resultAction ? root.resultAction(download) : undefined
        }
    }
    UI.TextButton {
        objectName: "cancelDownload"
        visible: download.running
        text: "لغو دانلود"
        Accessible.name: text
        action: () => download.cancel()
    }

    QuizQuestionDownloadbottomSheet {
        id: sheet
        onQuestionsTapped: root.questionsTapped()
        onAnswersTapped: root.answersTapped()
    }

    VideoPlayerDialog {
        id: analysisDialog
    }
}
