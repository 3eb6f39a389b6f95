import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// A head that opens and closes the content below it. `expanded` starts as initiallyExpanded and
// follows it whenever the caller changes it; taps in between flip it.
QQ.Column {
    id: root

    property bool initiallyExpanded: false
    property QQ.Item leading: null
    property QQ.Item trailing: null
    property color color: Theme.surfaceHigh
    property string title: ""
    default property alias content: body.data
    property bool expanded: initiallyExpanded

    onInitiallyExpandedChanged: expanded = initiallyExpanded
    spacing: 0

    UI.Inkwell {
        objectName: "tileHead"
        width: root.width
        height: 50
        radius: 8
        color: Theme.surfaceHigh
        hoverColor: UiKitStyle.alpha(Theme.primary.color, 0.2)
        focusColor: UiKitStyle.alpha(Theme.primary.color, 0.2)
        splashColor: UiKitStyle.alpha(Theme.primary.color, 0.3)
        highlightColor: UiKitStyle.alpha(Theme.primary.color, 0.1)
        accessibleName: root.title
        onTapped: root.expanded = !root.expanded

        QQ.Row {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 0
            QQ.Item {
                width: root.leading ? root.leading.width : 0
                height: parent.height
                data: root.leading ? [root.leading] : []
            }
            // Air between the mark and the title, on whichever side the line starts.
            QQ.Item { width: root.leading ? 8 : 0; height: 1 }
            UI.Text {
                width: parent.width - (root.leading ? root.leading.width + 8 : 0) - (root.trailing ? root.trailing.width + 4 : 0) - 8 - 24
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                type: TextType.BodyMd
                maximumLineCount: 2
                wrapMode: QQ.Text.WordWrap
            }
            QQ.Item {
                width: root.trailing ? root.trailing.width + 4 : 0
                height: parent.height
                data: root.trailing ? [root.trailing] : []
            }
            QQ.Item { width: 8; height: 1 }
            UI.Icon {
                objectName: "tileArrow"
                anchors.verticalCenter: parent.verticalCenter
                iconSize: 24
                // One full turn open (up), one and a half closed (down).
                rotation: root.expanded ? 360 : 540
                source: UiKitStyle.tint(Theme.onSurface, "assets/icons/regular/arrow-square-up.svg")
                QQ.Behavior on rotation { QQ.NumberAnimation { duration: 200 } }
            }
        }
    }

    QQ.Item {
        width: root.width
        height: root.expanded ? 8 + bodyCard.height : 0
        visible: root.expanded
        clip: true

        QQ.Rectangle {
            id: bodyCard
            objectName: "tileBody"
            y: 8
            width: parent.width
            height: body.childrenRect.y + body.childrenRect.height + 8
            radius: 8
            color: root.color
            opacity: root.expanded ? 1 : 0
            QQ.Item {
                id: body
                width: parent.width
                height: childrenRect.height
            }
            states: QQ.State {
                name: "open"
                when: root.expanded
            }
            transitions: QQ.Transition {
                to: "open"
                QQ.NumberAnimation { target: bodyCard; property: "opacity"; from: 0; to: 1; duration: 300; easing.type: QQ.Easing.OutCubic }
                QQ.NumberAnimation { target: bodyCard; property: "y"; from: -2; to: 8; duration: 300; easing.type: QQ.Easing.OutCubic }
            }
        }
    }
}
