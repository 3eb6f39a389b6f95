pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.Core
import Nivaro.Notification
import Nivaro.UiKit as UI

// The student's messages in two tabs, public and private, each title with its unread count.
QQ.Item {
    id: root

    property routePage page
    readonly property var st: NotificationCubit.state
    property int tab: 0

    objectName: "notificationPage"
    QQ.Component.onCompleted: NotificationCubit.onRefreshTapped()

    QQ.Item {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 1024)

        UI.Card {
            id: header
            x: 16
            y: 16
            width: parent.width - 32
            height: 150
            color: Theme.primary.color
            borderRadius: 16

            QQ.Row {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 24
                spacing: 8
                UI.Icon { iconSize: 20; anchors.verticalCenter: parent.verticalCenter; source: UiKitStyle.tint("#FFFFFF", "assets/icons/bold/bell.svg") }
                UI.Text { text: "اعــلـانهـا"; size: TextSize.S20; weight: TextWeight.Medium; color: "#FFFFFF" }
            }
            UI.IconButton {
                objectName: "notificationsBack"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.margins: 12
                size: 40
                shape: IconButtonShape.Square
                color: Theme.secondary.color
                iconColor: "#FFFFFF"
                icon: Localization.isRtl ? "assets/icons/bold/arrow-right.svg" : "assets/icons/bold/arrow-left.svg"
                toolTip: "بازگشت"
                action: () => AppRouter.pop()
            }
            QQ.Row {
                id: tabBar
                objectName: "notificationTabs"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                width: Math.min(500, parent.width - 24)
                height: 48
                QQ.Repeater {
                    model: [
                        { title: "عــمـومـی", count: root.st.unreadPublicNotifCount },
                        { title: "خــصـوصـی", count: root.st.unreadPrivateNotifCount }
                    ]
                    delegate: UI.Inkwell {
                        id: tabItem
                        required property var modelData
                        required property int index
                        readonly property bool selected: root.tab === index
                        width: tabBar.width / 2
                        height: tabBar.height
                        radius: 16
                        color: selected ? Theme.secondary.color : "transparent"
                        accessibleName: modelData.title
                        onTapped: root.tab = index
                        UI.Badge {
                            objectName: "tabBadge" + tabItem.index
                            anchors.centerIn: parent
                            count: tabItem.modelData.count
                            color: BadgeColor.Error
                            UI.Text {
                                text: tabItem.modelData.title
                                color: "#FFFFFF"
                                size: tabItem.selected ? TextSize.S18 : TextSize.S16
                                weight: tabItem.selected ? TextWeight.Medium : TextWeight.Regular
                            }
                        }
                    }
                }
            }
        }

        UI.Loading {
            anchors.centerIn: body
            visible: root.st.loading
        }
        QQ.Item {
            id: body
            anchors.top: header.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: !root.st.loading

            QQ.Repeater {
                model: 2
                delegate: UI.RefreshIndicator {
                    id: pageItem
                    required property int index
                    anchors.fill: parent
                    visible: root.tab === index
                    scrollView: list
                    refreshAction: () => NotificationCubit.onRefreshTapped()
                    QQ.ListView {
                        id: list
                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 8
                        clip: true
                        model: pageItem.index === 0 ? root.st.publicNotifs : root.st.privateNotifs
                        delegate: NotificationCard {
                            required property var modelData
                            width: list.width
                            notification: modelData
                        }
                    }
                }
            }
        }
    }
}
