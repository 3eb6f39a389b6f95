pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// The bottom bar of the home shell: destinations weighted 85 with spaces of 5 between them and
// 10 at both ends; the selected one shows its bold icon and label in the primary colour.
QQ.Item {
    id: root

    property int selectedIndex: 0
    // A list of {label, icon, selectedIcon, live}.
    property var destinations: []
    signal destinationSelected(int index)

    readonly property real unit: width / (10 + destinations.length * 90 + 5)

    implicitHeight: 70
    height: 70

    // Shadow (spread 5, 6 down, blur 20) as soft layers above the bar.
    QQ.Repeater {
        model: 3
        delegate: QQ.Rectangle {
            required property int index
            readonly property real spread: 4 + index * 4
            x: -spread
            y: -spread + 3
            width: root.width + 2 * spread
            height: root.height + spread
            radius: 16 + spread
            color: Theme.shadow
            opacity: 0.45 - index * 0.13
        }
    }
    QQ.Item {
        anchors.fill: parent
        clip: true
        QQ.Rectangle {
            width: parent.width
            height: parent.height + 16
            radius: 16
            color: Theme.surface
        }
    }

    QQ.Row {
        anchors.fill: parent
        QQ.Item { width: root.unit * 10; height: 1 }
        QQ.Repeater {
            model: root.destinations
            delegate: QQ.Row {
                id: slot
                required property var modelData
                required property int index
                readonly property bool selected: root.selectedIndex === index
                height: root.height
                UI.Inkwell {
                    objectName: "destination" + slot.index
                    width: root.unit * 85
                    height: root.height
                    radius: 24
                    color: "transparent"
                    hoverColor: UiKitStyle.alpha(Theme.outlineLight, 0.1)
                    focusColor: UiKitStyle.alpha(Theme.outlineLight, 0.15)
                    splashColor: UiKitStyle.alpha(Theme.outlineLight, 0.45)
                    highlightColor: UiKitStyle.alpha(Theme.outlineLight, 0.15)
                    accessibleName: slot.modelData.label
                    QQ.Accessible.selected: slot.selected
                    onTapped: root.destinationSelected(slot.index)

                    QQ.Column {
                        anchors.centerIn: parent
                        spacing: 4
                        QQ.Item {
                            width: 40
                            height: 24
                            anchors.horizontalCenter: parent.horizontalCenter
                            UI.Icon {
                                anchors.centerIn: parent
                                iconSize: 24
                                source: slot.selected ? UiKitStyle.tint(Theme.primary.color, slot.modelData.selectedIcon)
                                                      : UiKitStyle.tint("#ADADAD", slot.modelData.icon)
                            }
                            // The "live" marker: a pulsing ring over the icon.
                            QQ.Rectangle {
                                objectName: "liveMarker"
                                visible: slot.modelData.live === true
                                anchors.centerIn: parent
                                width: 36
                                height: 36
                                radius: 18
                                color: "transparent"
                                border.width: 2
                                border.color: Theme.error.strong
                                scale: livePulse.high ? 1.1 : 0.8
                                UI.Pulse { id: livePulse; running: slot.modelData.live === true }
                            }
                        }
                        UI.Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: slot.modelData.label
                            maximumLineCount: 1
                            type: slot.selected ? TextType.H6 : TextType.CaptionMd
                            color: slot.selected ? Theme.primary.color : "#ADADAD"
                        }
                    }
                }
                QQ.Item { width: root.unit * (slot.index === root.destinations.length - 1 ? 10 : 5); height: 1 }
            }
        }
    }
}
