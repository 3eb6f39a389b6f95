import QtQuick
import Nivaro.Transaction

// The statements tab: statements carry nothing to list, so only a failed load differs.
Item {
    id: root

    property int status: TransactionPageStatus.Empty

    signal retry()

    objectName: "scoreTransactionPageview"

    TransactionErrorView {
        anchors.centerIn: parent
        visible: root.status === TransactionPageStatus.Error
        onRetry: root.retry()
    }
    TransactionEmptyView {
        anchors.centerIn: parent
        visible: root.status !== TransactionPageStatus.Error
    }
}
