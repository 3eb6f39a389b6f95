import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// A homework: its mark, title and "ورود به تکلیف".
UI.Card {
    id: root

    property var modelData

    signal enterTapped(int homeworkId)

    objectName: "homeworkCard"
    width: parent ? parent.width : 0
    // Implicit: the list's loader takes the card's size from it.
    implicitHeight: Math.max(57, row.height + 16)
    color: Theme.surfaceHigh
    borderRadius: 8

    Row {
        id: row
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 24
        spacing: 10
        UI.Icon { anchors.verticalCenter: parent.verticalCenter; iconSize: 22; source: UiKitStyle.tint(Theme.primary.color, "assets/icons/bold/check-circle.svg") }
        UI.Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 22 - 110 - 20
            text: root.modelData ? root.modelData.title : ""
            type: TextType.BodyMd
            maximumLineCount: 2
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
        }
        UI.Button {
            objectName: "enterHomework"
            anchors.verticalCenter: parent.verticalCenter
            width: 110
            size: ButtonSize.Sm
            text: "ورود به تکلیف"
            // A title that starts with "تکلیف" after "ورود به تکلیف" would say the word twice.
            Accessible.name: {
                const title = root.modelData ? root.modelData.title : ""
                return title.startsWith("تکلیف") ? "ورود به " + title : text + " " + title
            }
            action: () => root.enterTapped(root.modelData.id)
        }
    }
}
