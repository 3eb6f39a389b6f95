import QtQuick
import Nivaro.UiKit as UI

// The VIP filter of a group page: choosing a value applies it at once and closes the sheet.
UI.BottomSheet {
    id: root

    property int selected: 0
    signal chosen(int value)

    objectName: "filterSheet"
    maxHeight: parent ? Math.min(parent.height * 0.9, 600) : 600

    UI.SelectBox {
        width: parent ? parent.width : 0
        title: "نمایش براساس نوع"
        initialExpand: true
        maxHeight: 200
        items: [{ value: 0, title: "همه" }, { value: 1, title: "وی\u200cای\u200cپی" }, { value: 2, title: "رایگان" }]
        selectedItems: [root.selected]
        onChanged: l => { if (l.length > 0) root.chosen(l[0]) }
    }
}
