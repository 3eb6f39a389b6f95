import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// The question and answer files of one exam: the general and specialized question files (or the
// one question file) and, 8 below, the answer sheet (so that all three fit in the sheet's 350).
UI.BottomSheet {
    id: root

    // The exam (a subExam) whose files are listed.
    property var exam: undefined
    readonly property bool twoParts: root.exam ? root.exam.isEnableSpecializedGeneralQuestions : false

    function titleOr(text, fallback) {
        return typeof text === "string" && text !== "" ? text : fallback
    }

    objectName: "questionDownloadSheet"
    title: "دانلود سوال ها"
    maxWidth: 600
    maxHeight: root.twoParts ? 350 : 280

    Column {
        x: 20
        width: parent ? parent.width - 40 : 0
        spacing: 8

        DownloadCard {
            objectName: "generalQuestions"
            width: parent.width
            title: root.titleOr(root.exam ? root.exam.questionsPdfTitle : "", root.twoParts ? "سوال ها عمومی" : "سوالات")
            url: root.exam ? root.exam.questionsPdf : undefined
        }
        DownloadCard {
            objectName: "specializedQuestions"
            visible: root.twoParts
            width: parent.width
            title: root.titleOr(root.exam ? root.exam.questionsPdfTitle_2 : "", "سوال ها اختصاصی")
            url: root.exam ? root.exam.questionsPdf_2 : undefined
        }
        DownloadCard {
            objectName: "answerSheet"
            width: parent.width
            title: "پاسخنامه"
            url: root.exam ? root.exam.pdfQuestionAnswer : undefined
        }
    }
}
