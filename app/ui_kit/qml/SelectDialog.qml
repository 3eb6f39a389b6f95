import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// A dialog holding an open single-choice select box. Choosing a value reports it through
// `selected` and closes the dialog; tapping the chosen value again changes nothing.
UI.Dialog {
    id: root
    accessibleName: root.title

    property string title: ""
    property var items: []
    property var selectedValue: undefined

    signal selected(var value)

    maxWidth: 320
    maxHeight: 420
    color: Theme.background
    radius: 16

    UI.SelectBox {
        objectName: "selectDialogBox"
        width: parent.width
        title: root.title
        initialExpand: true
        items: root.items
        selectedItems: root.selectedValue === undefined ? [] : [root.selectedValue]
        allSelected: root.items.length === 1
        maxHeight: root.maxHeight - 130
        onChanged: (list) => {
            if (list.length === 0)
                return
            root.selectedValue = list[0]
            root.selected(list[0])
            root.pop(list[0])
        }
    }
}
