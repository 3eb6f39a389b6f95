pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.Info
import Nivaro.UiKit as UI

// Working hours and the two units' numbers, with call and message launchers.
InfoSheet {
    id: root
    objectName: "contactSheet"

    title: "با ما در ارتباط باشید"

    QQ.Row {
        spacing: 8
        QQ.Rectangle {
            width: 26
            height: 26
            radius: 13
            color: Theme.primary.color
            anchors.verticalCenter: parent.verticalCenter
            UI.Icon {
                anchors.centerIn: parent
                iconSize: 14
                source: UiKitStyle.tint("#FDFDFD", "assets/icons/bold/calendar.svg")
            }
        }
        UI.Text {
            text: "ساعت کاری"
            type: TextType.BodySm
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    QQ.Row {
        id: hours
        width: parent ? parent.width : 0
        spacing: 12
        QQ.Repeater {
            model: [
                { icon: "assets/icons/regular/calendar.svg", label: "از شنبه تا پنج شنبه" },
                { icon: "assets/icons/regular/clock.svg", label: "از 16:00 تا 20:00" }
            ]
            delegate: UI.Card {
                id: hourCard
                required property var modelData
                width: (hours.width - 12) / 2
                height: 204
                color: Theme.background
                borderRadius: 8
                QQ.Column {
                    anchors.centerIn: parent
                    spacing: 16
                    UI.Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        iconSize: 80
                        source: UiKitStyle.tint(Theme.primary.color, hourCard.modelData.icon)
                    }
                    UI.Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: hourCard.modelData.label
                        type: TextType.H6
                        horizontalAlignment: QQ.Text.AlignHCenter
                        maximumLineCount: 1
                    }
                }
            }
        }
    }
    ContactCard {
        objectName: "supportCard"
        width: parent ? parent.width : 0
        unitName: "واحد مشاوره وپشتیبانی"
        number: ContactInfo.supportPhone
        messageEnabled: false
    }
    ContactCard {
        objectName: "registrationCard"
        width: parent ? parent.width : 0
        unitName: "واحد ثبت نام"
        number: ContactInfo.supportMobile
    }
}
