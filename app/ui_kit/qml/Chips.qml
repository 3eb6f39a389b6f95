pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// A horizontal strip of selectable chips, 32 high. `items` are {title, value}; the strip keeps no
// selection of its own: a tap reports the value and the caller passes `selectedValue` back.
QQ.ListView {
    id: root

    property var items: []
    property var selectedValue
    signal selected(var value)

    height: 32
    orientation: QQ.ListView.Horizontal
    spacing: 8
    clip: true
    boundsBehavior: QQ.Flickable.StopAtBounds
    model: items
    UI.SidewaysWheel { flickable: root }
    delegate: UI.Inkwell {
        id: chip
        required property var modelData
        readonly property bool chosen: modelData.value === root.selectedValue
        height: 32
        width: chipText.implicitWidth + 32
        radius: 16
        color: chosen ? Theme.primary.color : Theme.surface
        border.width: chosen ? 0 : 1
        border.color: Theme.outlineLight
        accessibleName: modelData.title
        QQ.Accessible.checkable: true
        QQ.Accessible.checked: chosen
        onTapped: root.selected(chip.modelData.value)
        UI.Text {
            id: chipText
            anchors.centerIn: parent
            text: chip.modelData.title
            size: TextSize.S12
            weight: chip.chosen ? TextWeight.Medium : TextWeight.Regular
            color: chip.chosen ? Theme.onPrimary : Theme.onSurface
        }
    }
}
