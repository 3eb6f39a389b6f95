import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// A full-width card: an optional network picture 111 high, a bold title and a justified paragraph.
UI.Card {
    id: root

    property var imageUrl: undefined
    property string title: ""
    property string paragraph: ""

    color: Theme.surface
    clipContent: true
    implicitHeight: column.implicitHeight + 16

    QQ.Column {
        id: column
        width: parent.width
        spacing: 8
        UI.NetworkImage {
            visible: root.imageUrl !== undefined
            width: parent.width
            height: visible ? 111 : 0
            url: root.imageUrl
        }
        UI.Text {
            x: 12
            width: parent.width - 24
            text: root.title
            type: TextType.H6
        }
        UI.Text {
            x: 12
            width: parent.width - 24
            text: root.paragraph
            type: TextType.BodySm
            wrapMode: QQ.Text.WordWrap
            horizontalAlignment: QQ.Text.AlignJustify
        }
    }
}
