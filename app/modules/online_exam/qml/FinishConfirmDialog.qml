import QtQuick
import QtQuick.Controls as QQC2
import Nivaro.Core
import Nivaro.OnlineExam
import Nivaro.UiKit as UI

// "نهایی کردن آزمون": in the last booklet (or before any timing) it asks to confirm; before the
// second booklet it only explains why the exam cannot end yet. It follows the booklet while open,
// and lists the answers that are still unsaved when the student tried to finish with them.
UI.Dialog {
    id: root
    accessibleName: "نهایی کردن آزمون"
    objectName: "finishConfirmDialog"

    required property OnlineExamCubit cubit
    readonly property bool isFinal: cubit.state.isFinalBooklet
    readonly property bool busy: cubit.state.loading
    readonly property var unsaved: cubit.state.unsavedNumbers

    barrierDismissible: false
    closePolicy: QQC2.Popup.NoAutoClose
    maxWidth: 320

    Connections {
        target: root.cubit
        function onFinishConfirmFinished(finalized, keepOpen) {
            if (!keepOpen && root.opened)
                root.pop(finalized)
        }
    }

    Column {
        width: root.availableWidth
        spacing: 14
        UI.Text {
            text: "نهایی کردن آزمون"
            size: TextSize.S16
            weight: TextWeight.Bold
        }
        UI.Text {
            objectName: "finishConfirmText"
            width: parent.width
            wrapMode: Text.WordWrap
            size: TextSize.S14
            text: root.isFinal ? "توجه داشته باشید, در صورت نهایی کردن آزمون, امکان پاسخ مجدد به سوالات وجود ندارد!"
                               : "بدلیل اینکه هنوز دفترچه دوم را مشاهده نکردهاید، امکان اتمام آزمون برای شما وجود ندارد!"
        }
        UI.Text {
            objectName: "unsavedText"
            width: parent.width
            visible: root.isFinal && root.unsaved.length > 0
            wrapMode: Text.WordWrap
            size: TextSize.S12
            color: Theme.error.color
            text: "پاسخ این سوال‌ها هنوز ذخیره نشده است: " + root.unsaved.join("، ")
                  + ". با «تایید» دوباره، آزمون بدون آن‌ها نهایی می‌شود."
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            UI.OutlinedButton {
                objectName: "finishCancel"
                width: 110
                text: root.isFinal ? "انصراف" : "بستن"
                Accessible.name: text
                loading: root.busy
                action: () => root.pop(false)
            }
            UI.Button {
                objectName: "finishConfirm"
                visible: root.isFinal
                width: 110
                text: "تایید"
                Accessible.name: text
                loading: root.busy
                action: () => root.cubit.onFinishExamConfirmTapped()
            }
        }
    }
}
