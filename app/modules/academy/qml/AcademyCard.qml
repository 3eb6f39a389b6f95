import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// One tile of the academy: icon in a ring, the count (a skeleton while loading), the title and
// an arrow button; tapping anywhere opens the list.
UI.Inkwell {
    id: root

    property string title: ""
    property string icon: ""
    property int iconSize: 42
    property int count: 0
    property bool loading: false
    property var action: null

    function open() {
        if (typeof root.action === "function")
            root.action.call(null)
    }

    accessibleName: title
    radius: 24
    splashColor: UiKitStyle.alpha(Theme.primary.color, 0.5)
    highlightColor: UiKitStyle.alpha(Theme.primary.color, 0.2)
    onTapped: root.open()

    UI.Card {
        anchors.fill: parent
        borderRadius: 24
        color: Theme.surface
        shadow: CardShadow.Small

        Column {
            anchors.centerIn: parent
            spacing: 10
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 105
                height: 105
                radius: 52.5
                color: "#F9F9F9"
                border.width: 10
                border.color: "#EDEDED"
                UI.Image {
                    anchors.centerIn: parent
                    width: root.iconSize
                    height: root.iconSize
                    path: root.icon
                    color: Theme.primary.color
                }
            }
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 80
                height: 28
                UI.Shimmer {
                    anchors.centerIn: parent
                    visible: root.loading
                    box: true
                    boxWidth: 80
                    boxHeight: 20
                    radius: 6
                }
                UI.Text {
                    anchors.centerIn: parent
                    visible: !root.loading
                    text: String(root.count)
                    type: TextType.H3
                }
            }
            UI.Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.title
                type: TextType.BodyMd
                weight: TextWeight.Bold
            }
            UI.IconButton {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 24
                iconSize: 18
                shape: IconButtonShape.Square
                color: "#003037"
                iconColor: "#FDFDFD"
                icon: "assets/icons/bold/arrow-left.svg"
                accessibleName: root.title
                action: () => root.open()
            }
        }
    }
}
