import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// A file of the homework: its title, an optional second line and a button that opens it.
UI.Card {
    id: root

    property string title: ""
    property string subtitle: ""
    property string fileUrl: ""

    height: 83
    borderRadius: 12
    color: Theme.surface

    Row {
        anchors.fill: parent
        anchors.margins: 11
        spacing: 12
        Rectangle {
            width: 61
            height: 61
            radius: 12
            color: UiKitStyle.alpha(Theme.primary.color, 0.12)
            UI.Image { anchors.centerIn: parent; width: 30; height: 30; path: "assets/icons/regular/file-text.svg"; color: Theme.primary.color }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 61 - 66 - 24
            spacing: 4
            UI.Text {
                width: parent.width
                text: root.title
                type: TextType.BodyLg
                weight: TextWeight.Bold
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            UI.Text {
                width: parent.width
                visible: root.subtitle !== ""
                text: root.subtitle
                type: TextType.CaptionMd
                color: Theme.outlineBold
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
        UI.IconButton {
            anchors.verticalCenter: parent.verticalCenter
            size: 61
            shape: IconButtonShape.Square
            icon: "assets/icons/regular/download-simple.svg"
            accessibleName: "دریافت " + root.title
            disabled: root.fileUrl === ""
            action: () => LinkRules.openExternal(root.fileUrl)
        }
    }
}
