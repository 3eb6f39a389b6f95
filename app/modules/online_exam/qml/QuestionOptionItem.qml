import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI
import Nivaro.InteractiveViewer

// One choice of a question: its number in a round badge (green when it is the choice on
// screen), then its text, picture or, when empty, a thin line. Taps always go through: the last
// choice of the student is the one that is kept, so a choice never waits for an earlier one.
UI.Inkwell {
    id: root

    property int number: 1
    // The choice's text, or a picture address ("http..."); empty: a thin line. (Not `content`:
    // that is the pressable's own child list.)
    property string optionText: ""
    property bool selected: false
    // The choice on screen is on its way to the service.
    property bool saving: false
    property var action: null
    readonly property bool isPicture: optionText.startsWith("http")

    objectName: "option" + number
    width: parent ? parent.width : 300
    height: Math.max(54, body.height + 24)
    radius: 12
    color: selected ? Qt.rgba(0.30, 0.69, 0.31, 0.12) : "#FFF6EC"
    hoverColor: UiKitStyle.alpha(Theme.primary.color, 0.12)
    focusColor: UiKitStyle.alpha(Theme.primary.color, 0.2)
    splashColor: UiKitStyle.alpha(Theme.primary.color, 0.25)
    highlightColor: UiKitStyle.alpha(Theme.primary.color, 0.1)
    accessibleName: "گزینه " + number + (isPicture ? " (تصویر)" : optionText !== "" ? ": " + optionText : "")
                    + (selected ? "، انتخاب شده" : "")
    onTapped: if (typeof root.action === "function") root.action.call(null)

    Rectangle {
        id: badge
        objectName: "optionBadge"
        // At the start side: the right in Persian, before the choice's text.
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        height: 30
        radius: 15
        color: root.selected ? "#4CAF50" : "#BDBDBD"
        UI.Text {
            anchors.centerIn: parent
            visible: !(root.saving && root.selected)
            text: root.number
            size: TextSize.S14
            weight: TextWeight.Bold
            color: "white"
        }
        UI.Loading {
            anchors.centerIn: parent
            small: true
            color: "white"
            visible: root.saving && root.selected
        }
    }

    Item {
        id: body
        anchors.left: badge.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 12
        height: root.isPicture ? 140 : root.optionText === "" ? 2 : label.implicitHeight
        anchors.verticalCenter: parent.verticalCenter

        UI.Text {
            id: label
            objectName: "optionText"
            width: parent.width
            visible: !root.isPicture && root.optionText !== ""
            text: root.optionText
            size: TextSize.S14
            wrapMode: Text.WordWrap
            // Set, so that it follows the page's direction: a choice of digits only (no letters
            // to give it a direction) stays beside its badge.
            horizontalAlignment: Text.AlignLeft
        }
        UI.Divider {
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.isPicture && root.optionText === ""
        }
        ResettableInteractiveViewer {
            anchors.fill: parent
            visible: root.isPicture
            source: root.isPicture ? root.optionText : ""
            maxScale: 2
            radius: 16
        }
    }
}
