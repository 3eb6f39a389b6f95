import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// The bank's return with a failed payment: try again (a new checkout) or close.
UI.Dialog {
    id: root
    accessibleName: "پرداخت ناموفق!"

    property int productId: 0
    property int productType: 0
    // The course (or exam group) the payment page stands under; 0 when not known.
    property int ownerId: 0

    objectName: "paymentFailDialog"
    color: Theme.surfaceHigh
    maxWidth: 350
    maxHeight: 450

    Column {
        anchors.fill: parent
        spacing: 12
        UI.Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            iconSize: 160
            height: 160
            source: UiKitStyle.tint(Theme.error.strong, "assets/icons/bold/x-circle.svg")
        }
        UI.Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "پرداخت ناموفق!"
            type: TextType.H2
            color: "#ED2E2E"
        }
        UI.Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "عملیات پرداخت با خطلا مواجه شد، برای خرید میتوانید دوباره برای پرداخت تلاش کنید، چنانچه مبلغی از حسابتان کسر گردد باز خواهد گشت."
            type: TextType.BodyMd
            color: Theme.outlineBold
        }
        UI.OutlinedButton {
            objectName: "retryPaymentButton"
            width: parent.width
            text: "تلاش مجدد"
            accessibleName: text
            size: ButtonSize.Md
            buttonColor: ButtonColor.ErrorPrimary
            action: () => {
                root.pop()
                // A new checkout for the same product, over the page it was bought from.
                const owner = root.ownerId > 0 ? root.ownerId : root.productId
                AppRouter.go("/dashboard/course/" + owner + "/payment/" + root.productType + "/" + root.productId)
            }
        }
        UI.Button {
            objectName: "closeButton"
            width: parent.width
            text: "بستن"
            accessibleName: text
            size: ButtonSize.Md
            buttonColor: ButtonColor.ErrorSecondary
            action: () => root.pop()
        }
    }
}
