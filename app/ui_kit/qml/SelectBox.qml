import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// An expandable list of choices. The box keeps no selection: a tap reports the new list through
// `changed`, and the box shows whatever the caller passes back in `selectedItems`.
QQ.Column {
    id: root

    property string title: ""
    property bool initialExpand: false
    // A list of {title, value}.
    property var items: []
    property var selectedItems: []
    property bool multiSelect: false
    property bool allSelected: false
    property real maxHeight: 300
    property bool loading: false
    property bool expanded: initialExpand
    readonly property string summary: SelectBoxRules.summaryText(items, selectedItems, multiSelect, allSelected, Localization.code)

    signal changed(var selected)

    function tapSelectAll() {
        root.changed(SelectBoxRules.selectAllTapped(root.items, root.allSelected))
    }
    function tapItem(value) {
        root.changed(SelectBoxRules.itemTapped(value, root.selectedItems, root.multiSelect, root.allSelected))
    }

    spacing: 8

    UI.Text {
        visible: root.title !== ""
        text: root.title
        size: TextSize.S16
        weight: TextWeight.Bold
    }

    UI.Inkwell {
        id: head
        objectName: "selectHead"
        width: root.width
        height: 48
        radius: 8
        color: Theme.surfaceHigh
        border.width: root.selectedItems.length > 0 && root.expanded ? 2 : 1
        border.color: root.selectedItems.length > 0 && root.expanded ? Theme.primary.color : Theme.outlineLight
        accessibleName: root.title !== "" ? root.title : root.summary
        onTapped: root.expanded = !root.expanded

        UI.Text {
            objectName: "summary"
            visible: !root.loading
            anchors.left: parent.left
            anchors.right: arrow.left
            anchors.margins: 12
            anchors.verticalCenter: parent.verticalCenter
            text: root.summary
            size: TextSize.S16
            maximumLineCount: 1
        }
        UI.Shimmer {
            visible: root.loading
            active: true
            box: true
            boxWidth: head.width * 0.5
            boxHeight: 16
            radius: 4
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: boxWidth
            height: boxHeight
        }
        UI.Icon {
            id: arrow
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            iconSize: 20
            rotation: root.expanded ? 180 : 0
            source: UiKitStyle.tint(Theme.onSurface, "assets/icons/regular/caret-down.svg")
            QQ.Behavior on rotation { QQ.NumberAnimation { duration: 200 } }
        }
    }

    QQ.ListView {
        id: list
        objectName: "selectList"
        visible: root.expanded
        width: root.width
        height: Math.min(root.maxHeight, contentHeight)
        clip: true
        spacing: 6
        opacity: visible ? 1 : 0
        QQ.Behavior on opacity { QQ.NumberAnimation { duration: 200 } }
        model: root.loading ? 4 : (root.multiSelect ? [{ title: "", value: undefined, selectAll: true }] : []).concat(root.items)
        delegate: QQ.Loader {
            id: entry
            required property var modelData
            required property int index
            width: list.width
            sourceComponent: root.loading ? skeleton : choice

            QQ.Component {
                id: skeleton
                UI.Shimmer {
                    active: true
                    box: true
                    boxWidth: entry.width
                    boxHeight: 40
                    radius: 8
                    width: entry.width
                    height: 40
                }
            }
            QQ.Component {
                id: choice
                UI.Inkwell {
                    id: choiceItem
                    readonly property bool isSelectAll: entry.modelData.selectAll === true
                    readonly property bool selected: isSelectAll ? root.allSelected
                        : SelectBoxRules.isShownSelected(entry.modelData.value, root.selectedItems, root.multiSelect, root.allSelected)
                    readonly property string label: isSelectAll ? Localization.text("Select All", "انتخاب همه") : entry.modelData.title
                    objectName: "selectItem" + entry.index
                    width: entry.width
                    height: 48
                    radius: 8
                    color: Theme.surfaceHigh
                    border.width: 1
                    border.color: selected ? Theme.primary.color : Theme.outlineLight
                    accessibleName: label
                    QQ.Accessible.checked: selected
                    onTapped: isSelectAll ? root.tapSelectAll() : root.tapItem(entry.modelData.value)

                    UI.Text {
                        anchors.left: parent.left
                        anchors.right: tick.left
                        anchors.margins: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: choiceItem.label
                        maximumLineCount: 1
                    }
                    UI.Icon {
                        id: tick
                        visible: choiceItem.selected
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        iconSize: 22
                        source: UiKitStyle.tint(Theme.primary.color, "assets/icons/bold/check-circle.svg")
                    }
                }
            }
        }
    }
}
