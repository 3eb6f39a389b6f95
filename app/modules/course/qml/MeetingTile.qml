import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// One meeting of the course: its mark, name and "رایگان", and its contents when opened. The
// contents are built only once the tile is opened, so a long course draws its list at once.
UI.ExpantionTile {
    id: root

    required property var meeting
    property bool busy: false
    property bool waiting: false

    signal contentTapped(string routeName)
    signal purchaseTapped

    objectName: "meetingTile"
    title: meeting.name
    leading: Rectangle {
        width: 24
        height: 24
        radius: 12
        color: root.meeting.hasAccess ? Theme.primary.color : Theme.outlineMedium
        UI.Icon {
            anchors.centerIn: parent
            iconSize: 14
            source: UiKitStyle.tint("#FFFFFF", root.meeting.hasAccess ? "assets/icons/bold/check.svg" : "assets/icons/regular/file-text.svg")
        }
    }
    trailing: Rectangle {
        visible: root.meeting.isFree && !root.meeting.hasAccess
        width: visible ? freeText.width + 16 : 0
        height: 22
        radius: 11
        color: Theme.success.color
        UI.Text { id: freeText; anchors.centerIn: parent; text: "رایگان"; color: "#FFFFFF"; type: TextType.CaptionMd }
    }

    Loader {
        x: 12
        y: 8
        width: (parent ? parent.width : 24) - 24
        active: root.expanded
        sourceComponent: SessionContentTile {
            meeting: root.meeting
            busy: root.busy
            waiting: root.waiting
            onContentTapped: (name) => root.contentTapped(name)
            onPurchaseTapped: root.purchaseTapped()
        }
    }
}
