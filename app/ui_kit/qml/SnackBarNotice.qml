pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// One notice: a 7-pixel progress bar that fills over three seconds, then the message. Compact
// notices span the width with square corners; wide ones are 450 wide, rounded, with a close button.
QQ.Item {
    id: root

    property string message: ""
    property int type: SnackType.Warning
    property bool compact: true
    property real bottomInset: 0
    readonly property color ink: UiKitStyle.snackColor(type)
    readonly property color track: UiKitStyle.snackTrack(type)
    property real progress: 0

    signal closeRequested

    implicitHeight: 85 + (compact ? bottomInset : 0)

    // Soft shadow (spread 5, 6 down, blur 20) as layered rectangles.
    QQ.Repeater {
        model: 3
        delegate: QQ.Rectangle {
            required property int index
            readonly property real spread: 5 + index * 5
            x: -spread
            y: 6 - spread
            width: root.width + 2 * spread
            height: root.height + 2 * spread
            radius: (root.compact ? 0 : 16) + spread
            color: Theme.shadow
            opacity: 0.5 - index * 0.15
        }
    }

    QQ.Rectangle {
        id: card
        objectName: "snackCard"
        anchors.fill: parent
        radius: root.compact ? 0 : 16
        color: "#FDFDFD"
        clip: true

        // The progress always runs left to right.
        QQ.Rectangle {
            objectName: "snackTrack"
            QQ.LayoutMirroring.enabled: false
            width: parent.width
            height: 7
            color: root.track
            QQ.Rectangle {
                objectName: "snackProgress"
                width: parent.width * root.progress
                height: parent.height
                color: root.ink
            }
        }

        QQ.Item {
            anchors.fill: parent
            anchors.topMargin: 7
            anchors.bottomMargin: root.compact ? root.bottomInset : 0

            UI.Text {
                anchors.left: parent.left
                anchors.right: closeArea.visible ? closeArea.left : parent.right
                anchors.margins: 12
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: QQ.Text.AlignHCenter
                wrapMode: QQ.Text.WordWrap
                maximumLineCount: 2
                text: root.message
                size: TextSize.S14
                weight: TextWeight.Medium
                color: root.ink
            }
            QQ.Row {
                id: closeArea
                visible: !root.compact
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                UI.Divider {
                    vertical: true
                    thickness: 1
                    extent: 16
                    height: 40
                    color: root.track
                }
                UI.Inkwell {
                    objectName: "snackClose"
                    width: 36
                    height: 36
                    radius: 18
                    color: "transparent"
                    accessibleName: Localization.code === "fa" ? "بستن" : "Close"
                    anchors.verticalCenter: parent.verticalCenter
                    onTapped: root.closeRequested()
                    UI.Icon {
                        anchors.centerIn: parent
                        iconSize: 20
                        source: UiKitStyle.tint(root.ink, "assets/icons/bold/x.svg")
                    }
                }
            }
        }
    }
}
