import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// What a signed-out student sees instead of a tab of their own: the section's name, why it is
// closed, and "ورود", which opens the sign-in and comes back here afterwards.
Item {
    id: root

    property string title: ""

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.height + 120
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: scroller.width
            spacing: 0
            Item { width: 1; height: 52 }
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(340, column.width - 40)
                height: width
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.width * 0.8
                    height: width
                    radius: width / 2
                    color: UiKitStyle.alpha(Theme.primary.color, 0.08)
                    Rectangle {
                        anchors.centerIn: parent
                        width: parent.width * 0.6
                        height: width
                        radius: width / 2
                        color: UiKitStyle.alpha(Theme.primary.color, 0.14)
                        UI.Icon {
                            anchors.centerIn: parent
                            iconSize: parent.width * 0.5
                            source: UiKitStyle.tint(Theme.primary.color, "assets/icons/regular/user.svg")
                        }
                    }
                }
                Column {
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 4
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 0
                        UI.Text {
                            text: "متاسفانه، شما به "
                            type: TextType.H5
                        }
                        UI.Text {
                            objectName: "unauthorizedTitle"
                            text: root.title
                            type: TextType.H5
                            color: Theme.secondary.color
                        }
                    }
                    UI.Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "دسترسی ندارید!"
                        type: TextType.H5
                    }
                }
            }
            Item { width: 1; height: 16 }
            UI.Text {
                x: 40
                width: column.width - 80
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 4
                type: TextType.CaptionLg
                color: "#ADADAD"
                text: "برای درسترسی به بخش " + root.title
                      + " میبایست وارد حساب کاربری خود شوید تا به همه ی امکانات نرم افزار دسترسی داشته باشید."
            }
            Item { width: 1; height: 50 }
            UI.Button {
                objectName: "signInButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(300, column.width - 80)
                text: "ورود"
                Accessible.name: text
                action: () => { AppRouter.pushNamed("/auth/otp", {}, { redirectLocation: AppRouter.location }) }
            }
        }
    }
}
