import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// A bold title over a card of setting rows.
QQ.Column {
    id: root

    property string title: ""
    default property alias items: rows.data

    spacing: 8

    UI.Text {
        text: root.title
        type: TextType.H6
    }
    UI.Card {
        width: root.width
        height: rows.implicitHeight
        color: Theme.surface
        QQ.Column {
            id: rows
            width: parent.width
        }
    }
}
