import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// The head of one section of hits: its title, the number of hits (not while loading) and the
// caret; a tap opens or closes the section.
UI.Inkwell {
    id: root

    property string title: ""
    property int count: 0
    property bool expanded: false
    property bool loading: false
    signal toggled()

    height: 56
    radius: 12
    color: Theme.surfaceHigh
    accessibleName: root.title
    onTapped: root.toggled()

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        UI.Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            type: TextType.H6
        }
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Rectangle {
            objectName: "countBadge"
            visible: !root.loading
            width: 70
            height: 30
            radius: 8
            color: Theme.secondary.color
            UI.Text {
                anchors.centerIn: parent
                text: root.count + " مورد "
                type: TextType.CaptionMd
                color: Theme.onSecondary
            }
        }
        UI.Icon {
            anchors.verticalCenter: parent.verticalCenter
            iconSize: 18
            rotation: root.expanded ? 180 : 0
            source: UiKitStyle.tint(Theme.onSurface, "assets/icons/regular/caret-down.svg")
            Behavior on rotation { NumberAnimation { duration: 200 } }
        }
    }
}
