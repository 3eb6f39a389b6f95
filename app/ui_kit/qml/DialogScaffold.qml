import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// A dialog with a header (an icon in a small card, then the title), a divider, and the content
// filling the rest.
UI.Dialog {
    id: root
    accessibleName: root.title

    property string title: ""
    property string icon: ""
    default property alias body: bodyHolder.data

    maxWidth: 350
    maxHeight: 530

    QQ.Column {
        id: column
        anchors.fill: parent
        spacing: 0

        QQ.Row {
            spacing: 8
            height: 40
            UI.Card {
                width: 40
                height: 40
                padding: 8
                color: Theme.surface
                UI.Icon {
                    iconSize: 24
                    source: UiKitStyle.tint(Theme.primary.color, root.icon)
                }
            }
            UI.Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                size: TextSize.S16
                weight: TextWeight.Medium
            }
        }
        UI.Divider {
            width: column.width
            thickness: 1
            extent: 17
        }
        QQ.Item {
            id: bodyHolder
            width: column.width
            height: column.height - 57
        }
    }
}
