pragma ComponentBehavior: Bound
import QtQuick
import Nivaro.Core
import Nivaro.Transaction
import Nivaro.UiKit as UI

// The wallet: the balance and, in two tabs, the money transactions and the statements.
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

    component ErrorView: Column {
        id: errorView
        signal retry()

        objectName: "errorView"
        spacing: 16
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
            action: () => errorView.retry()
        }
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
            pages: [
                Component {
                    Item {
                        objectName: "onlineTransactionPageview"
                        UI.RefreshIndicator {
                            anchors.fill: parent
                            anchors.topMargin: 16
                            visible: root.state.onlineTransactionPageSatus === TransactionPageStatus.Filled
                            scrollView: onlineList
                            refreshAction: () => cubit.onRefresh()
                            ListView {
                                id: onlineList
                                anchors.fill: parent
                                anchors.leftMargin: 20
                                anchors.rightMargin: 20
                                spacing: 8
                                bottomMargin: 100
                                clip: true
                                model: root.state.transactions
                                delegate: OnlineTransactionCard {
                                    required property var modelData
                                    width: onlineList.width
                                    transaction: modelData
                                }
                            }
                        }
                        ErrorView {
                            anchors.centerIn: parent
                            visible: root.state.onlineTransactionPageSatus === TransactionPageStatus.Error
                            onRetry: cubit.onRetry()
                        }
                        TransactionEmptyView {
                            anchors.centerIn: parent
                            visible: root.state.onlineTransactionPageSatus === TransactionPageStatus.Empty
                        }
                    }
                },
                Component {
                    Item {
                        objectName: "scoreTransactionPageview"
                        // Statements carry nothing to list: only a failed load differs.
                        ErrorView {
                            anchors.centerIn: parent
                            visible: root.state.scoreTransactionPageSatus === TransactionPageStatus.Error
                            onRetry: cubit.onRetry()
                        }
                        TransactionEmptyView {
                            anchors.centerIn: parent
                            visible: root.state.scoreTransactionPageSatus !== TransactionPageStatus.Error
                        }
                    }
                }
            ]
        }
    }
}
