import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.UiKit as UI

// Who is signed in: the picture in a circle, the name, the mobile number and the level, and the
// button that opens the profile editor.
UI.Card {
    id: root

    property string fullName: ""
    property string mobile: ""
    property string levelName: ""
    property string picture: ""
    signal editRequested

    implicitHeight: 88
    color: Theme.darkMode ? Theme.surfaceHigh : "#FDFDFD"
    borderRadius: 8

    QQ.Row {
        anchors.left: parent.left
        anchors.right: editButton.left
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        // No picture: the placeholder inside a thin primary ring.
        QQ.Rectangle {
            objectName: "profilePicture"
            width: 56
            height: 56
            radius: 28
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.surface
            border.width: root.picture === "" ? 1 : 2
            border.color: root.picture === "" ? Theme.primary.color : Theme.outlineUltraLight
            clip: true
            UI.Icon {
                anchors.centerIn: parent
                visible: root.picture === "" || photo.failed
                iconSize: 32
                source: UiKitStyle.tint(Theme.primary.color, "assets/icons/bold/user.svg")
            }
            UI.NetworkImage {
                id: photo
                anchors.fill: parent
                anchors.margins: 2
                visible: root.picture !== "" && !failed
                url: root.picture !== "" ? root.picture : undefined
            }
        }
        QQ.Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 68
            spacing: 2
            UI.Text {
                objectName: "profileName"
                width: parent.width
                text: root.fullName
                type: TextType.BodyMd
                maximumLineCount: 2
                wrapMode: QQ.Text.WordWrap
                elide: QQ.Text.ElideRight
            }
            UI.Text {
                text: root.mobile
                type: TextType.CaptionLg
                color: Theme.outlineMedium
            }
            UI.Text {
                visible: root.levelName !== ""
                text: root.levelName
                type: TextType.CaptionMd
            }
        }
    }
    UI.IconButton {
        id: editButton
        objectName: "editProfileButton"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        size: 40
        shape: IconButtonShape.Square
        color: Theme.surface
        iconColor: Theme.primary.color
        icon: "assets/icons/bold/gear.svg"
        toolTip: "ویرایش اطلاعات"
        action: () => root.editRequested()
    }
}
