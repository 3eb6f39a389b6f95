import QtQuick
import Nivaro.Core
import Nivaro.Transaction
import Nivaro.UiKit as UI

// The wallet: the balance and, in two tabs, the money transactions and the statements. The tabs'
// pages live in files of their own: the tab view loads them, and a component of a bound file
// cannot be loaded outside the file's own context.
Item {
    id: root

    property routePage page
    readonly property var state: cubit.state
    readonly property bool failed: state.onlineTransactionPageSatus === TransactionPageStatus.Error

    objectName: "transactionPage"

    TransactionCubit { id: cubit }
    Component.onCompleted: cubit.onInit()

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    // The header row: title and the way back.
    Item {
        id: header
        x: 20
        width: parent.width - 40
        height: 72
        UI.Text {
            anchors.left: back.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "تراکنش ها"
            type: TextType.H4
        }
        UI.IconButton {
            id: back
            objectName: "backButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            size: 40
            icon: Localization.isRtl ? "assets/icons/regular/arrow-right.svg" : "assets/icons/regular/arrow-left.svg"
            color: "transparent"
            iconColor: Theme.primary.color
            accessibleName: "بازگشت"
            action: () => AppRouter.pop()
        }
    }

    TransactionShimmer {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        anchors.topMargin: 0
        visible: root.state.loading
    }

    Column {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 16
        visible: !root.state.loading

        TransactionHeaderCard {
            width: parent.width
            showBalance: !root.failed
            balance: Formatter.priceToText(String(root.state.balance))
        }

        UI.Tabview {
            id: tabs
            objectName: "transactionTabs"
            width: parent.width
            height: parent.height - 175 - 16
            tabs: ["تراکنش های آنلاین", "صورت های مالی"]
            pagePadding: 20
            pages: [
                Component {
                    OnlineTransactionPageview {
                        transactions: root.state.transactions
                        status: root.state.onlineTransactionPageSatus
                        onRetry: cubit.onRetry()
                        onRefresh: cubit.onRefresh()
                    }
                },
                Component {
                    ScoreTransactionPageview {
                        status: root.state.scoreTransactionPageSatus
                        onRetry: cubit.onRetry()
                    }
                }
            ]
        }
    }
}
