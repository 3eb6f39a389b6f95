import QtQuick
import Nivaro.Core
import Nivaro.Payment
import Nivaro.UiKit as UI

// Buying one product: what is bought, the amounts, the discount code and the hand-over to the
// bank's page in the browser.
Item {
    id: root

    property routePage page
    readonly property var state: cubit.state
    readonly property var detail: state.paymentDetail

    objectName: "paymentPage"

    function price(value) {
        return Formatter.priceToText(String(value))
    }

    PaymentCubit {
        id: cubit
        productId: root.page.intParam("ProductId", 0)
        productTypeId: root.page.intParam("ProductTypeId", 0)
        // The course page it stands under (an exam group is read from the same address).
        ownerId: root.page.intParam("CourseId", 0)
        onBankPageOpened: AppRouter.go("/dashboard")
    }
    Component.onCompleted: cubit.onInit()

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    PaymentShimmer {
        anchors.fill: parent
        anchors.margins: 20
        anchors.topMargin: 85
        visible: root.state.loading
    }

    Column {
        objectName: "errorView"
        anchors.centerIn: parent
        spacing: 16
        visible: !root.state.loading && root.state.paymentPageStatus === PaymentPageStatus.Error
        UI.Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "مشکلی در بارگیری اطلاعات رخ داده!"
            type: TextType.H5
        }
        UI.OutlinedButton {
            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160
            text: "تلاش مجدد"
            accessibleName: text
            action: () => cubit.onRetry()
        }
    }

    UI.RefreshIndicator {
        anchors.fill: parent
        visible: !root.state.loading && root.state.paymentPageStatus !== PaymentPageStatus.Error
        scrollView: list
        refreshAction: () => cubit.onRefresh()

        Flickable {
            id: list
            objectName: "paymentList"
            anchors.fill: parent
            topMargin: 85
            bottomMargin: 100
            contentHeight: body.height
            boundsBehavior: Flickable.DragOverBounds

            Column {
                id: body
                x: 20
                width: list.width - 40
                spacing: 12

                UI.Text { text: "اطلاعات خرید"; type: TextType.H5 }
                UI.Card {
                    objectName: "purchaseCard"
                    width: body.width
                    height: Math.max(73, purchaseRow.implicitHeight + 22)
                    borderRadius: 12
                    Row {
                        id: purchaseRow
                        anchors.fill: parent
                        anchors.margins: 11
                        spacing: 12
                        Rectangle {
                            width: 51
                            height: 51
                            radius: 12
                            color: UiKitStyle.alpha(Theme.primary.color, 0.12)
                            UI.Image { anchors.centerIn: parent; width: 28; height: 28; path: "assets/icons/bold/book-bookmark.svg"; color: Theme.primary.color }
                        }
                        Column {
                            width: purchaseRow.width - 63
                            spacing: 4
                            UI.Text {
                                width: parent.width
                                text: root.detail ? root.detail.purchaseInfo.academyProductName : ""
                                type: TextType.BodyLg
                                weight: TextWeight.Bold
                                wrapMode: Text.WordWrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                            Row {
                                spacing: 12
                                Row {
                                    spacing: 4
                                    UI.Image { width: 16; height: 16; path: "assets/icons/regular/file-text.svg"; color: Theme.outlineBold }
                                    UI.Text { text: root.detail ? root.detail.purchaseInfo.academyProductTypeName : ""; type: TextType.CaptionMd; color: Theme.outlineBold }
                                }
                                Row {
                                    spacing: 4
                                    UI.Image { width: 16; height: 16; path: "assets/icons/regular/user.svg"; color: Theme.outlineBold }
                                    UI.Text { text: root.detail ? root.detail.purchaseInfo.levelName : ""; type: TextType.CaptionMd; color: Theme.outlineBold }
                                }
                            }
                        }
                    }
                }

                UI.Text { text: "اطلاعات پرداخت"; type: TextType.H5 }
                UI.Card {
                    objectName: "paymentInfoCard"
                    width: body.width
                    height: root.state.hasDiscountCode ? 150 : 140
                    borderRadius: 12
                    Column {
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: root.state.hasDiscountCode ? 2 : 4
                        PaymentAmountRow {
                            width: parent.width
                            label: "قیمت"
                            amount: root.detail ? root.price(root.detail.paymentInfo.price) : ""
                        }
                        PaymentAmountRow {
                            width: parent.width
                            label: "تخفیف"
                            amount: root.detail ? root.price(root.detail.paymentInfo.priceWithDiscount) : ""
                        }
                        PaymentAmountRow {
                            width: parent.width
                            label: "درصد تخفیف"
                            amount: String(root.state.discountPercent)
                            unit: "درصد"
                        }
                        PaymentAmountRow {
                            objectName: "codeDiscountRow"
                            width: parent.width
                            visible: root.state.hasDiscountCode
                            label: "تخفیف کد"
                            amount: root.detail ? root.price(root.detail.paymentInfo.totalDiscountCodeAmount) : ""
                            amountColor: Theme.success.color
                        }
                        PaymentAmountRow {
                            width: parent.width
                            label: "قابل پرداخت"
                            amount: root.detail ? root.price(root.detail.paymentInfo.paymentAmount) : ""
                            amountColor: Theme.primary.color
                        }
                    }
                }

                UI.TextInput {
                    id: codeInput
                    objectName: "discountCodeInput"
                    width: body.width
                    title: "کد تخفیف"
                    leadingIcon: "assets/icons/bold/star.svg"
                    text: cubit.discountCode
                    onTextChanged: cubit.discountCode = text
                    trailingWidget: UI.Button {
                        objectName: root.state.hasDiscountCode ? "deleteCodeButton" : "checkCodeButton"
                        width: 92
                        size: ButtonSize.Sm
                        text: root.state.hasDiscountCode ? "حذف کد" : "بررسی کد"
                        accessibleName: text
                        buttonColor: root.state.hasDiscountCode ? ButtonColor.ErrorPrimary : ButtonColor.Secondary
                        action: () => {
                            if (root.state.hasDiscountCode)
                                cubit.onDeleteDiscountCodeOfPayment()
                            else
                                cubit.onAddDiscountCodeToPayment()
                        }
                    }
                }
            }
        }
    }

    // The bar: the title and the way back.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        height: 72
        color: Theme.background
        UI.Text {
            anchors.centerIn: parent
            text: "پرداخت و خرید"
            type: TextType.H4
        }
        UI.IconButton {
            objectName: "backButton"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            size: 40
            icon: Localization.isRtl ? "assets/icons/regular/arrow-right.svg" : "assets/icons/regular/arrow-left.svg"
            color: "transparent"
            iconColor: Theme.primary.color
            accessibleName: "بازگشت"
            action: () => AppRouter.pop()
        }
    }

    UI.NoticeClearance {
        target: payButton
        bottomGap: 20
    }
    UI.Button {
        id: payButton
        objectName: "payButton"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        // A desktop has no on-screen keyboard to make room for: the button always shows.
        visible: root.state.paymentPageStatus !== PaymentPageStatus.Error
        disabled: root.state.loading || !root.state.hasPaymentDetail
        text: "پرداخت و خرید"
        accessibleName: text
        size: ButtonSize.Lg
        action: () => cubit.onPayTapped()
    }
}
