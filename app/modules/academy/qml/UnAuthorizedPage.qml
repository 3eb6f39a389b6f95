import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// A section of the signed-in student shown to a signed-out one: why it is closed and the way in.
Flickable {
    id: root

    property string title: ""

    objectName: "unAuthorizedPage"
    contentHeight: body.height + 52
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: body
        y: 52
        width: root.width
        spacing: 0

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 340
            height: 340
            Rectangle {
                anchors.centerIn: parent
                width: 260
                height: 260
                radius: 130
                color: UiKitStyle.alpha(Theme.secondary.color, 0.15)
            }
            UI.Image {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -30
                width: 150
                height: 150
                path: "assets/icons/bold/book-bookmark.svg"
                color: Theme.primary.color
            }
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 20
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    UI.Text { text: "متاسفانه، شما به "; type: TextType.H4 }
                    UI.Text { text: root.title; type: TextType.H4; color: Theme.secondary.color }
                }
                UI.Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "دسترسی ندارید!"
                    type: TextType.H4
                }
            }
        }
        UI.Text {
            x: 40
            width: body.width - 80
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 4
            text: "برای درسترسی به بخش " + root.title + " میبایست وارد حساب کاربری خود شوید تا به همه ی امکانات نرم افزار دسترسی داشته باشید."
            type: TextType.CaptionMd
            // A light grey would vanish on the tab's grey background.
            color: Theme.outlineBold
        }
        Item { width: 1; height: 50 }
        UI.Button {
            objectName: "signInButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(body.width - 40, 340)
            text: "ورود"
            accessibleName: text
            size: ButtonSize.Lg
            action: () => AppRouter.pushNamed("/auth/otp", {}, { redirectLocation: AppRouter.location })
        }
    }
}
