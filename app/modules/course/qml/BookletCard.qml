import QtQuick
import Nivaro.Core
import Nivaro.Course
import Nivaro.UiKit as UI

// A booklet: its mark, title, description and a button that opens its file.
UI.Card {
    id: root

    property var modelData
    property int titleLines: 2
    property string markIcon: "assets/icons/bold/check-circle.svg"

    objectName: "bookletCard"
    width: parent ? parent.width : 0
    // Implicit: the list's loader takes the card's size from it.
    implicitHeight: Math.max(90, content.height + 24)
    color: Theme.surfaceHigh
    borderRadius: 8

    Row {
        id: content
        x: 12
        y: 12
        width: root.width - 24
        spacing: 10
        UI.Icon { iconSize: 22; source: UiKitStyle.tint(Theme.primary.color, root.markIcon) }
        Column {
            width: parent.width - 22 - 48 - 20
            spacing: 4
            UI.Text {
                width: parent.width
                text: root.modelData ? root.modelData.title : ""
                type: TextType.BodyMd
                weight: TextWeight.Bold
                maximumLineCount: root.titleLines
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
            }
            UI.Text {
                width: parent.width
                text: root.modelData ? root.modelData.description : ""
                type: TextType.CaptionMd
                maximumLineCount: 6
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignJustify
            }
        }
        UI.IconButton {
            objectName: "bookletDownload"
            size: 40
            iconSize: 20
            rotation: 180
            icon: "assets/icons/bold/arrow-square-up.svg"
            accessibleName: "دانلود " + (root.modelData ? root.modelData.title : "")
            action: () => ContentLinks.open(root.modelData.filePath)
        }
    }
}
