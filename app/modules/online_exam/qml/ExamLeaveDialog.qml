import QtQuick
import QtQuick.Controls as QQC2
import Nivaro.Core
import Nivaro.UiKit as UI

// Back from a running exam: the student confirms leaving, told how many questions are still
// unanswered. Leaving sends nothing and finalizes nothing; the exam can be entered again while
// its time runs. Closes with true to leave; Escape or "ماندن" stays.
UI.Dialog {
    id: root
    accessibleName: "خروج از آزمون"
    objectName: "examLeaveDialog"

    property int unanswered: 0

    barrierDismissible: false
    closePolicy: QQC2.Popup.CloseOnEscape
    maxWidth: 340

    onOpened: stay.forceActiveFocus()

    Column {
        width: root.availableWidth
        spacing: 14
        UI.Text {
            text: "خروج از آزمون"
            size: TextSize.S16
            weight: TextWeight.Bold
        }
        UI.Text {
            objectName: "leaveText"
            width: parent.width
            wrapMode: Text.WordWrap
            size: TextSize.S14
            text: (root.unanswered > 0 ? root.unanswered + " سوال هنوز بدون پاسخ است. "
                                       : "به همه سوال‌ها پاسخ داده‌اید. ")
                  + "با خروج، آزمون نهایی نمی‌شود و تا پایان زمان آن می‌توانید دوباره وارد شوید."
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            UI.OutlinedButton {
                id: stay
                objectName: "leaveStay"
                width: 110
                text: "ماندن"
                Accessible.name: text
                action: () => root.pop(false)
            }
            UI.Button {
                objectName: "leaveConfirm"
                width: 110
                text: "خروج"
                Accessible.name: "خروج از آزمون"
                buttonColor: ButtonColor.ErrorPrimary
                action: () => root.pop(true)
            }
        }
    }
}
