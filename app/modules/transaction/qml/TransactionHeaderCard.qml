import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// The wallet: its picture and balance (hidden when the load failed).
UI.Card {
    id: root

    property string balance: "0"
    property bool showBalance: true

    objectName: "transactionHeaderCard"
    height: 175
    borderRadius: 24
    color: Theme.primary.color

    Row {
        anchors.centerIn: parent
        spacing: 24
        Rectangle {
            width: 101
            height: 60
            radius: 12
            color: UiKitStyle.alpha("#FDFDFD", 0.2)
            anchors.verticalCenter: parent.verticalCenter
            UI.Image { anchors.centerIn: parent; width: 40; height: 40; path: "assets/icons/bold/package.svg"; color: "#FDFDFD" }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            visible: root.showBalance
            Row {
                spacing: 6
                UI.Text {
                    objectName: "balanceText"
                    text: root.balance
                    type: TextType.H2
                    color: "#FDFDFD"
                    maximumLineCount: 1
                }
                UI.Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "تومان"
                    type: TextType.BodyMd
                    color: "#FDFDFD"
                }
            }
            UI.Text {
                text: "موجودی کیف پول شما"
                type: TextType.BodyMd
                color: "#FDFDFD"
            }
        }
    }
}
