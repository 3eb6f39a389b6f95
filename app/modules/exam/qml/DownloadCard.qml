import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// One file of an exam: its title and a button that opens its address with the system's handler;
// the button waits when the file is missing.
UI.Card {
    id: root

    property string title: ""
    property var url: undefined
    readonly property bool available: typeof root.url === "string" && root.url !== ""

    height: 75
    border: CardBorder.Light
    color: Theme.surface

    UI.Text {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: button.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        type: TextType.BodyMd
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    UI.IconButton {
        id: button
        objectName: "downloadButton"
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        size: 55
        shape: IconButtonShape.Square
        icon: "assets/icons/regular/caret-down.svg"
        disabled: !root.available
        accessibleName: "دانلود " + root.title
        // Only web addresses are handed on.
        action: () => { LinkRules.openExternal(root.url) }
    }
}
