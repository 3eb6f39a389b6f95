import QtQuick
import QtQuick.Controls as QQC2
import Nivaro.Core
import Nivaro.UiKit as UI

// The exam's introduction: its title and text, closed by "بستن", Escape or Enter (not by a tap
// outside).
UI.Dialog {
    id: root
    accessibleName: root.title
    objectName: "examDescriptionDialog"

    property string title: ""
    property string description: ""

    barrierDismissible: false
    closePolicy: QQC2.Popup.CloseOnEscape
    maxWidth: 800
    maxHeight: 500
    width: Math.min(600, roomWidth)
    height: Math.min(400, roomHeight)

    onOpened: content.forceActiveFocus()

    Item {
        id: content
        width: root.availableWidth
        height: root.availableHeight
        focus: true
        Keys.onReturnPressed: root.pop(true)
        Keys.onEnterPressed: root.pop(true)

        Row {
            id: head
            width: parent.width
            spacing: 8
            UI.Icon {
                iconSize: 24
                source: UiKitStyle.tint(Theme.primary.color, "assets/icons/bold/info.svg")
            }
            UI.Text {
                width: parent.width - 32
                text: root.title
                size: TextSize.S16
                weight: TextWeight.Bold
                wrapMode: Text.WordWrap
            }
        }
        Flickable {
            anchors.top: head.bottom
            anchors.topMargin: 12
            anchors.bottom: close.top
            anchors.bottomMargin: 12
            width: parent.width
            clip: true
            contentHeight: body.implicitHeight
            UI.Text {
                id: body
                objectName: "descriptionText"
                width: parent.width
                text: root.description
                size: TextSize.S14
                wrapMode: Text.WordWrap
            }
        }
        UI.Button {
            id: close
            objectName: "descriptionClose"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120
            text: "بستن"
            Accessible.name: text
            action: () => root.pop(true)
        }
    }
}
