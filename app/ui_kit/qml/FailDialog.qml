import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// The result dialog of a failed upload.
UI.Dialog {
    id: root
    accessibleName: "بارگذاری ناموفق!"

    color: Theme.surfaceHigh
    mainButton: closeButton
    maxWidth: 350
    maxHeight: 370

    QQ.Column {
        anchors.fill: parent
        spacing: 8
        UI.Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            iconSize: 160
            height: 160
            source: UiKitStyle.tint(Theme.error.strong, "assets/icons/bold/x-circle.svg")
        }
        UI.Text {
            width: parent.width
            horizontalAlignment: QQ.Text.AlignHCenter
            text: "بارگذاری ناموفق!"
            type: TextType.H1
            color: "#ED2E2E"
        }
        UI.Text {
            width: parent.width
            horizontalAlignment: QQ.Text.AlignHCenter
            text: "عملیات بارگذاری با خطا مواجه شد،\nبرای بارگذاری مجدد تلاش کنید."
            type: TextType.CaptionMd
            color: Theme.outlineMedium
        }
        UI.Button {
            id: closeButton
            width: parent.width
            text: "بستن"
            size: ButtonSize.Md
            buttonColor: ButtonColor.ErrorSecondary
            action: () => root.pop()
        }
    }
}
