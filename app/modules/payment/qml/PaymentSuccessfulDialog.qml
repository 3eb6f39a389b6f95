import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// The bank's return confirmed: the product is the student's now.
UI.Dialog {
    id: root
    accessibleName: "پرداخت موفق!"

    objectName: "paymentSuccessfulDialog"
    color: Theme.surfaceHigh
    maxWidth: 350
    maxHeight: 430
    mainButton: closeButton

    Column {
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
            horizontalAlignment: Text.AlignHCenter
            text: "پرداخت موفق!"
            type: TextType.H2
            color: Theme.success.color
        }
        UI.Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: " پرداخت و خرید با موفقیت انجام شد، برای مشاهده دوره خریداری شده میتوانید به آکادمی من مراجعه نمایید"
            type: TextType.BodyMd
            color: Theme.outlineBold
        }
        UI.Button {
            id: closeButton
            objectName: "closeButton"
            width: parent.width
            text: "بستن"
            accessibleName: text
            size: ButtonSize.Md
            buttonColor: ButtonColor.SuccessSecondary
            action: () => root.pop()
        }
    }
}
