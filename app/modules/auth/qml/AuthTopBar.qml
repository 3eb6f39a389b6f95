import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.UiKit as UI

// The back button and the word-mark at the top of the confirmation and registration screens.
QQ.Item {
    id: root

    implicitHeight: 45

    UI.Inkwell {
        id: back
        objectName: "backButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 45
        height: 45
        radius: 8
        color: Theme.surfaceHigh
        accessibleName: "بازگشت"
        onTapped: AppRouter.pop()
        UI.Icon {
            anchors.centerIn: parent
            iconSize: 24
            source: UiKitStyle.tint(Theme.primary.color, "assets/icons/bold/arrow-left.svg")
        }
    }
    UI.Image {
        objectName: "typeLogo"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 142
        height: 32
        path: "assets/images/splash/splash_type_logo.png"
        color: Theme.primary.shades[5]
    }
}
