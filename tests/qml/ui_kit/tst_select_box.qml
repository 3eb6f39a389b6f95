import QtQuick
import QtTest
import Nivaro.Core
import Nivaro.UiKit as UI

TestCase {
    id: root
    name: "SelectBox"
    when: windowShown
    visible: true
    width: 400
    height: 600

    readonly property var items: [{ title: "A", value: 1 }, { title: "B", value: 2 }, { title: "C", value: 3 }]

    Component { id: boxComponent; UI.SelectBox { width: 300; items: root.items } }
    Component { id: dialogComponent; UI.SelectDialog { items: root.items } }
    SignalSpy { id: changedSpy; signalName: "changed" }

    function init() { verify(Localization.setMode(1)) }
    function cleanup() { verify(Localization.setMode(2)) }

    function test_summary_data() {
        return [
            { tag: "nothing", props: { selectedItems: [] }, text: "Select Item" },
            { tag: "one", props: { selectedItems: [2] }, text: "B" },
            { tag: "item order", props: { multiSelect: true, selectedItems: [3, 1] }, text: "A - C" },
            { tag: "all", props: { multiSelect: true, allSelected: true, selectedItems: [1, 2, 3] }, text: "All Items Selected" },
            { tag: "all flag without multi", props: { allSelected: true, selectedItems: [1] }, text: "A" },
        ]
    }

    function test_summary(data) {
        const box = createTemporaryObject(boxComponent, root, data.props)
        compare(box.summary, data.text)
    }

    function test_summary_in_persian() {
        const box = createTemporaryObject(boxComponent, root, { multiSelect: true, allSelected: true, selectedItems: [1] })
        verify(Localization.setMode(2))
        compare(box.summary, "همه گزینه\u200Cها انتخاب شده")
        box.allSelected = false
        box.selectedItems = []
        compare(box.summary, "انتخاب گزینه")
    }

    function test_taps_data() {
        return [
            { tag: "single: selected again empties", props: { selectedItems: [2] }, entry: 1, expected: [] },
            { tag: "single: another", props: { selectedItems: [2] }, entry: 2, expected: [3] },
            { tag: "multi all: item alone", props: { multiSelect: true, allSelected: true, selectedItems: [1, 2, 3] }, entry: 2, expected: [2] },
            { tag: "multi all: select all empties", props: { multiSelect: true, allSelected: true, selectedItems: [1, 2, 3] }, entry: 0, expected: [] },
            { tag: "multi: select all", props: { multiSelect: true, selectedItems: [2] }, entry: 0, expected: [1, 2, 3] },
            { tag: "multi: append", props: { multiSelect: true, selectedItems: [2] }, entry: 3, expected: [2, 3] },
            { tag: "multi: remove", props: { multiSelect: true, selectedItems: [2, 3] }, entry: 2, expected: [3] },
        ]
    }

    function test_taps(data) {
        const props = Object.assign({ initialExpand: true }, data.props)
        const box = createTemporaryObject(boxComponent, root, props)
        changedSpy.target = box
        changedSpy.clear()
        const entry = findChild(box, "selectItem" + data.entry)
        verify(entry)
        mouseClick(entry)
        compare(changedSpy.count, 1)
        compare(changedSpy.signalArguments[0][0], data.expected)
    }

    function test_all_selected_marks_no_single_item() {
        const box = createTemporaryObject(boxComponent, root, { initialExpand: true, multiSelect: true, allSelected: true, selectedItems: [1, 2, 3] })
        verify(findChild(box, "selectItem0").selected)
        verify(!findChild(box, "selectItem1").selected)
    }

    function test_dialog_keeps_open_on_selected_value() {
        const dialog = createTemporaryObject(dialogComponent, root, { selectedValue: 2 })
        dialog.open()
        tryCompare(dialog, "opened", true)
        mouseClick(findChild(dialog.contentItem, "selectItem1"))
        verify(dialog.visible, "tapping the chosen value changes nothing")
        mouseClick(findChild(dialog.contentItem, "selectItem2"))
        tryCompare(dialog, "visible", false)
        compare(dialog.result, 3)
    }
}
