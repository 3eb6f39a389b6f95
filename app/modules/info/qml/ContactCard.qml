import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.UiKit as UI

// One unit of the contact sheet: its name and number, a call button and a message button.
UI.Card {
    id: root

    property string unitName: ""
    property string number: ""
    property bool messageEnabled: true

    height: 105
    color: Theme.background
    borderRadius: 8

    QQ.Row {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        QQ.Rectangle {
            width: 36
            height: 36
            radius: 18
            color: Theme.primary.color
            anchors.verticalCenter: parent.verticalCenter
            UI.Icon {
                anchors.centerIn: parent
                iconSize: 20
                source: UiKitStyle.tint("#FDFDFD", "assets/icons/regular/phone.svg")
            }
        }
        QQ.Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            UI.Text {
                width: root.width - 24 - 36 - 8 - 81 * 2 - 8 - 12
                text: root.unitName
                type: TextType.BodySm
                wrapMode: QQ.Text.WordWrap
                maximumLineCount: 2
            }
            UI.Text {
                text: root.number
                type: TextType.H5
                textFont: TextFont.Outfit
                color: Theme.outlineMedium
            }
        }
    }
    QQ.Row {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        UI.Inkwell {
            objectName: "callButton"
            width: 81
            height: 50
            radius: 8
            color: "#BFFEEA"
            accessibleName: "تماس با " + root.unitName
            onTapped: PlatformDialogs.launchTel(root.number)
            UI.Icon {
                anchors.centerIn: parent
                iconSize: 24
                source: UiKitStyle.tint("#0F9F6E", "assets/icons/regular/phone.svg")
            }
        }
        UI.Inkwell {
            objectName: "messageButton"
            width: 81
            height: 50
            radius: 8
            color: Theme.secondary.color
            disabled: !root.messageEnabled
            opacity: root.messageEnabled ? 1 : 0.6
            accessibleName: "پیامک به " + root.unitName
            onTapped: PlatformDialogs.launchSms(root.number)
            UI.Icon {
                anchors.centerIn: parent
                iconSize: 24
                source: UiKitStyle.tint("#0C0C0C", "assets/icons/regular/chat-text.svg")
            }
        }
    }
}
