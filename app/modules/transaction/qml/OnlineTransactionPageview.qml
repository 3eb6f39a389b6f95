pragma ComponentBehavior: Bound
import QtQuick
import Nivaro.Transaction
import Nivaro.UiKit as UI

// The money-transactions tab: the list, the error view with retry, or the empty view.
Item {
    id: root

    property var transactions: []
    property int status: TransactionPageStatus.Filled

    signal retry()
    signal refresh()

    objectName: "onlineTransactionPageview"

    UI.RefreshIndicator {
        anchors.fill: parent
        visible: root.status === TransactionPageStatus.Filled
        scrollView: list
        refreshAction: () => root.refresh()
        ListView {
            id: list
            anchors.fill: parent
            spacing: 8
            bottomMargin: 100
            clip: true
            model: root.transactions
            delegate: OnlineTransactionCard {
                required property var modelData
                width: list.width
                transaction: modelData
            }
        }
    }
    TransactionErrorView {
        anchors.centerIn: parent
        visible: root.status === TransactionPageStatus.Error
        onRetry: root.retry()
    }
    TransactionEmptyView {
        anchors.centerIn: parent
        visible: root.status === TransactionPageStatus.Empty
    }
}
