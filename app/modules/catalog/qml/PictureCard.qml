import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// A network picture filling a rounded card, with an optional corner badge and a tap action. The
// base of the catalog cards.
UI.Card {
    id: root

    property string url: ""
    property string accessibleName: ""
    // Corner badge: empty for none.
    property string badgeText: ""
    property color badgeColor: Theme.error.color
    property color badgeTextColor: "white"
    property var action: null

    borderRadius: 8
    clipContent: true
    cornerColor: Theme.background
    color: Theme.outlineLight

    UI.NetworkImage {
        anchors.fill: parent
        url: root.url
    }

    Rectangle {
        objectName: "cornerBadge"
        // The top-left corner in either writing direction.
        LayoutMirroring.enabled: false
        visible: root.badgeText !== ""
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 8
        radius: 6
        color: root.badgeColor
        width: badgeLabel.implicitWidth + 12
        height: badgeLabel.implicitHeight + 4
        UI.Text {
            id: badgeLabel
            anchors.centerIn: parent
            text: root.badgeText
            type: TextType.CaptionMd
            color: root.badgeTextColor
        }
    }

    // Pointer, Tab, Enter and Space, and the screen reader's press all tap the card.
    UI.Inkwell {
        objectName: "cardTap"
        anchors.fill: parent
        radius: root.borderRadius
        color: "transparent"
        accessibleName: root.accessibleName
        onTapped: if (typeof root.action === "function") root.action.call(null)
    }
}
