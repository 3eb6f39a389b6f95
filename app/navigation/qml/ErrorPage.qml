import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// The router's page for a location that matches no route.
Rectangle {
    id: root

    property routePage page

    color: Theme.background

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 12
        UI.Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            type: TextType.H4
            text: "صفحه پیدا نشد"
        }
        UI.Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            type: TextType.CaptionMd
            color: Theme.outlineBold
            textFont: TextFont.Outfit
            text: root.page.location
            wrapMode: Text.WrapAnywhere
        }
        UI.Text {
            anchors.horizontalCenter: parent.horizontalCenter
            type: TextType.ButtonMd
            color: Theme.primary.color
            text: "بازگشت به داشبورد"
            UI.Inkwell {
                anchors.fill: parent
                anchors.margins: -4
                radius: 6
                color: "transparent"
                accessibleName: parent.text
                onTapped: AppRouter.go("/dashboard")
            }
        }
    }
}
