import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// The result dialog of a completed upload.
UI.Dialog {
    id: root
    accessibleName: "بارگذاری تکمیل شد."

    color: Theme.surfaceHigh
    mainButton: closeButton
    maxWidth: 350
    maxHeight: 320

    QQ.Column {
        anchors.fill: parent
        spacing: 12
        UI.Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            iconSize: 160
            height: 160
            source: UiKitStyle.tint(Theme.success.color, "assets/icons/bold/check-circle.svg")
        }
        UI.Text {
            width: parent.width
            horizontalAlignment: QQ.Text.AlignHCenter
            text: "بارگذاری تکمیل شد."
            type: TextType.H2
            color: Theme.success.color
        }
        UI.Button {
            id: closeButton
            width: parent.width
            text: "بستن"
            size: ButtonSize.Md
            buttonColor: ButtonColor.SuccessSecondary
            action: () => root.pop()
        }
    }
}
