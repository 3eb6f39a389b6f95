import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// The free live class: picture, name, participant count and a live tile; tapping joins (signed
// in) or opens the sign-in screen.
UI.Card {
    id: root

    property var onlineClass: undefined
    property bool linkLoading: false
    property var action: null

    objectName: "freeOnlineClassCard"
    borderRadius: 8
    borderColor: "#ED2E2E"
    borderWidth: 0.5
    color: Theme.surface
    height: Math.max(88, content.implicitHeight + 16)
    opacity: linkLoading ? 0.6 : 1

    Row {
        id: content
        anchors.fill: parent
        anchors.margins: 8
        spacing: 12

        Item {
            width: 80
            height: 80
            anchors.verticalCenter: parent.verticalCenter
            UI.CircleFrame {
                anchors.centerIn: parent
                width: 55
                height: 55
                fillColor: "#F9F9F9"
                outerColor: root.color
                ringColor: "#ED2E2E"
                UI.NetworkImage {
                    anchors.fill: parent
                    visible: root.onlineClass !== undefined && !!root.onlineClass.picPath
                    url: root.onlineClass && root.onlineClass.picPath ? root.onlineClass.picPath : ""
                    errorBuilder: Component {
                        Rectangle {
                            color: "#F9F9F9"
                            UI.Image { anchors.centerIn: parent; width: 34; height: 34; path: "assets/icons/bold/book-open.svg"; color: Theme.outlineBold }
                        }
                    }
                }
                UI.Image {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    visible: !(root.onlineClass && root.onlineClass.picPath)
                    path: "assets/icons/bold/book-open.svg"
                    color: Theme.outlineBold
                }
            }
            // "Live" mark in place of the animated ring.
            Rectangle {
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: liveText.implicitWidth + 10
                height: liveText.implicitHeight + 2
                radius: 4
                color: "#ED2E2E"
                UI.Text { id: liveText; anchors.centerIn: parent; text: "زنده"; type: TextType.CaptionSm; color: "white" }
            }
        }

        Column {
            width: parent.width - 80 - 57 - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            UI.Text {
                width: parent.width
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: root.onlineClass ? root.onlineClass.className : ""
                type: TextType.H6
            }
            Row {
                spacing: 4
                UI.Image { width: 18; height: 18; path: "assets/icons/bold/user.svg"; color: Theme.outlineBold }
                UI.Text {
                    text: (root.onlineClass ? String(root.onlineClass.participantsCount) : "") + " نفر در پخش زنده"
                    type: TextType.CaptionLg
                    color: Theme.outlineBold
                }
            }
        }

        Rectangle {
            width: 57
            height: 57
            radius: 8
            color: "#FAFAFA"
            anchors.verticalCenter: parent.verticalCenter
            Rectangle {
                id: liveDot
                anchors.centerIn: parent
                width: 20
                height: 20
                radius: 10
                color: "#ED2E2E"
                opacity: livePulse.high ? 1 : 0.3
                UI.Pulse { id: livePulse }
            }
        }
    }

    UI.Inkwell {
        objectName: "freeOnlineClassTap"
        anchors.fill: parent
        radius: root.borderRadius
        color: "transparent"
        disabled: root.linkLoading
        // The disabled look is the card's own.
        opacity: 1
        accessibleName: "ورود به کلاس زنده " + (root.onlineClass ? root.onlineClass.className : "")
        onTapped: if (typeof root.action === "function") root.action.call(null)
    }
}
