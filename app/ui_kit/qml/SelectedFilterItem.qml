import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// One active filter of a list screen: "label:" and its value, or "همه" without one.
UI.Card {
    id: root

    property var value: undefined
    property string label: ""
    readonly property string shownValue: value === undefined || value === null || value === "" ? "همه" : String(value)

    height: 35
    padding: 8
    color: Theme.background
    borderRadius: 8
    border: CardBorder.Primary
    implicitWidth: row.implicitWidth + 16

    QQ.Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        UI.Text {
            objectName: "filterLabel"
            text: root.label + ":"
            type: TextType.BodySm
        }
        UI.Text {
            objectName: "filterValue"
            text: root.shownValue
            maximumLineCount: 1
            elide: QQ.Text.ElideRight
        }
    }
}
