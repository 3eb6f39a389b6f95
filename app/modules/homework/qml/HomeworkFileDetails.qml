import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// The picked answer file: name, kind and size.
UI.Card {
    id: root

    property string fileName: ""
    property string extension: ""
    property string size: ""

    height: 140
    borderRadius: 12
    color: Theme.surface
    clipContent: true

    Rectangle {
        id: banner
        anchors.left: parent.left
        anchors.right: parent.right
        height: 52
        color: UiKitStyle.alpha(Theme.primary.color, 0.12)
        UI.Image {
            anchors.centerIn: parent
            width: 32
            height: 32
            path: "assets/icons/regular/file-text.svg"
            color: Theme.primary.color
        }
    }
    Column {
        anchors.top: banner.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 10
        spacing: 6
        UI.Text {
            objectName: "fileName"
            width: parent.width
            text: "فایل: " + root.fileName
            type: TextType.BodyMd
            weight: TextWeight.Bold
            wrapMode: Text.WrapAnywhere
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Row {
            width: parent.width
            spacing: 16
            UI.Text {
                text: "فرمت فایل: " + root.extension
                type: TextType.CaptionMd
                color: Theme.outlineBold
            }
            Row {
                spacing: 4
                UI.Text {
                    text: "حجم فایل: "
                    type: TextType.CaptionMd
                    color: Theme.outlineBold
                }
                UI.Text {
                    objectName: "fileSize"
                    // Sizes read left to right ("1.50 KB").
                    text: "\u2066" + root.size + "\u2069"
                    type: TextType.CaptionMd
                    color: Theme.outlineBold
                }
            }
        }
    }
}
