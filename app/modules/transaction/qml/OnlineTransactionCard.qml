import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// One money transaction: its kind, invoice, the wallet's balance before it and its time. The
// service sends no amount, so the balance is labelled as what it is.
UI.Card {
    id: root

    required property var transaction
    // Wide cards put balance and time in a column at the far end; narrow ones under the invoice.
    readonly property bool wide: width > 473
    readonly property string balanceText: Formatter.priceToText(String(transaction.previousBalance))

    objectName: "onlineTransactionCard"
    height: Math.max(85, content.implicitHeight + 22)
    borderRadius: 12
    color: Theme.surface

    component Amount: Column {
        id: amountColumn
        property string amount: ""
        spacing: 2
        UI.Text { text: "موجودی پیش از تراکنش"; type: TextType.CaptionSm; color: Theme.outlineBold }
        Row {
            spacing: 4
            UI.Text {
                objectName: "previousBalance"
                text: amountColumn.amount
                type: TextType.BodyLg
                weight: TextWeight.Bold
            }
            UI.Text { text: "تومان"; type: TextType.CaptionMd; color: Theme.outlineBold }
        }
    }
    component Time: UI.Text {
        type: TextType.CaptionMd
        color: Theme.outlineBold
        wrapMode: Text.WordWrap
        maximumLineCount: 2
    }

    Row {
        id: content
        x: 11
        y: 11
        width: parent.width - 22
        spacing: 12
        Rectangle {
            width: 54
            height: 54
            radius: 12
            color: UiKitStyle.alpha(Theme.primary.color, 0.12)
            UI.Image { anchors.centerIn: parent; width: 28; height: 28; path: "assets/icons/bold/arrow-square-up.svg"; color: Theme.primary.color }
        }
        Column {
            width: content.width - 66 - (root.wide ? endColumn.width + 12 : 0)
            spacing: 4
            UI.Text {
                width: parent.width
                text: root.transaction.financialTransactionTypes
                type: TextType.BodyLg
                weight: TextWeight.Bold
                wrapMode: Text.WordWrap
                maximumLineCount: 2
            }
            UI.Text {
                width: parent.width
                text: "ش صورت حساب: " + root.transaction.invoiceNo
                type: TextType.CaptionMd
                color: Theme.outlineBold
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Row {
                objectName: "narrowRow"
                visible: !root.wide
                spacing: 16
                Amount { amount: root.balanceText }
                Time { anchors.bottom: parent.bottom; text: root.transaction.regDateTime }
            }
        }
        Column {
            id: endColumn
            objectName: "wideColumn"
            visible: root.wide
            width: 160
            spacing: 4
            Amount { amount: root.balanceText }
            // Flush with the balance above it, against the card's far edge.
            Time { width: Math.min(implicitWidth, endColumn.width); text: root.transaction.regDateTime }
        }
    }
}
