import QtQuick
import QtQuick.Controls as QQC2
import Nivaro.Core
import Nivaro.UiKit as UI

// The exam is finalized; "خروج" closes it (and then the exam page).
UI.Dialog {
    id: root
    accessibleName: "آزمون شما با موفقیت نهایی شد!"
    objectName: "examFinishDialog"

    barrierDismissible: false
    mainButton: exitButton
    closePolicy: QQC2.Popup.NoAutoClose
    maxWidth: 340

    Column {
        width: root.availableWidth
        spacing: 16
        UI.Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96
            height: 96
            path: "assets/icons/bold/check-circle.svg"
            color: Theme.success.color
        }
        UI.Text {
            objectName: "finishText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "آزمون شما با موفقیت نهایی شد!"
            size: TextSize.S16
            weight: TextWeight.Bold
            wrapMode: Text.WordWrap
        }
        UI.Button {
            id: exitButton
            objectName: "finishExit"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 140
            text: "خروج"
            Accessible.name: text
            action: () => root.pop(true)
        }
    }
}
