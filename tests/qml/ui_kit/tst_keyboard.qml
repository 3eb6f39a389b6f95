import QtQuick
import QtQuick.Controls as QQC2
import QtTest
import Nivaro.Core
import Nivaro.UiBase
import Nivaro.UiKit as UI

// The window worked from the keyboard and the wheel: the focus mark, rows the wheel moves
// sideways, sheets and dialogs that scroll and close by keys.
TestCase {
    id: root
    name: "Keyboard"
    when: windowShown
    visible: true
    width: 800
    height: 900

    // A plain stop before the control, so that the control is reached with Tab.
    Component {
        id: buttonCase
        Column {
            property alias control: control
            Item { objectName: "start"; width: 10; height: 10; activeFocusOnTab: true }
            UI.Button { id: control; text: "Save"; action: () => {} }
        }
    }
    Component {
        id: iconButtonCase
        Column {
            property Item control: control.children[0]
            Item { objectName: "start"; width: 10; height: 10; activeFocusOnTab: true }
            UI.IconButton { id: control; icon: "assets/icons/regular/x.svg"; toolTip: "close"; action: () => {} }
        }
    }
    Component {
        id: radioCase
        Column {
            property alias control: control
            Item { objectName: "start"; width: 10; height: 10; activeFocusOnTab: true }
            UI.RadioButton { id: control; title: "One"; value: 1; groupValue: 2 }
        }
    }
    Component {
        id: fieldCase
        Column {
            property alias control: control
            Item { objectName: "start"; width: 10; height: 10; activeFocusOnTab: true }
            UI.TextInput { id: control; title: "Name"; width: 300 }
        }
    }

    Component {
        id: rowComponent
        Flickable {
            property alias row: row
            width: 400
            height: 300
            contentHeight: 1000
            ListView {
                id: row
                width: 400
                height: 120
                orientation: ListView.Horizontal
                spacing: 8
                model: 20
                delegate: Rectangle { width: 100; height: 120; color: "teal" }
                UI.SidewaysWheel { flickable: row }
            }
        }
    }

    Component {
        id: sheetComponent
        UI.BottomSheet {
            title: "Sheet"
            bodyHeight: 100000
            body: Flickable {
                objectName: "sheetList"
                anchors.fill: parent
                contentHeight: 3000
                clip: true
                Rectangle { width: 300; height: 3000; color: "orange" }
            }
        }
    }
    Component {
        id: dialogComponent
        UI.Dialog {
            id: plain
            property int pressed: 0
            UI.Button { width: 200; text: "OK"; action: () => { ++plain.pressed } }
        }
    }
    Component {
        id: mainButtonDialogComponent
        UI.Dialog {
            id: dialog
            property int pressed: 0
            mainButton: okButton
            Column {
                UI.Button { id: okButton; width: 200; text: "OK"; action: () => { ++dialog.pressed; dialog.pop(true) } }
            }
        }
    }

    function ringOf(item) {
        return findChild(item, "focusRing")
    }

    function test_focus_ring_shows_for_the_keyboard_data() {
        return [
            { tag: "button", component: buttonCase },
            { tag: "icon button", component: iconButtonCase },
            { tag: "radio button", component: radioCase },
            { tag: "text field", component: fieldCase }
        ]
    }
    function test_focus_ring_shows_for_the_keyboard(data) {
        const box = createTemporaryObject(data.component, root, { x: 50, y: 50 })
        const start = findChild(box, "start")
        start.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        const ring = ringOf(box.control)
        verify(ring, "the control has a focus ring")
        verify(ring.visible, "a control reached with Tab shows the ring")
        verify(ring.width >= box.control.width && ring.border.width === 2)
        // A click elsewhere: the pointer is in use, the mark goes (the focus may stay).
        mouseClick(root, 700, 850)
        verify(!ring.visible)
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Backtab)
        verify(ring.visible, "back by Shift+Tab, the ring shows again")
        start.forceActiveFocus()
        verify(!ring.visible)
    }

    function test_wheel_moves_a_row_sideways() {
        const page = createTemporaryObject(rowComponent, root)
        const row = page.row
        compare(row.contentX, 0)
        mouseWheel(row, 200, 60, 0, -120)
        verify(row.contentX > 50, "a notch down moves the row to its later items: " + row.contentX)
        const after = row.contentX
        mouseWheel(row, 200, 60, 0, 120)
        verify(row.contentX < after)
        // Shift turns the wheel into a sideways one on some systems: the same row moves.
        mouseWheel(row, 200, 60, -120, 0, Qt.NoButton, Qt.ShiftModifier)
        verify(row.contentX > 0)
        // At the row's end the wheel goes on to the page around it.
        row.contentX = row.contentWidth - row.width
        compare(page.contentY, 0)
        mouseWheel(row, 200, 60, 0, -120)
        compare(row.contentX, row.contentWidth - row.width)
        tryVerify(() => page.contentY > 0, 1000, "the page scrolls once the row is at its end")
    }

    // The notices' layer, over everything in the window as the application has it.
    Component {
        id: noticesComponent
        UI.SnackBarOverlay {
            parent: QQC2.Overlay.overlay
            anchors.fill: parent
            z: 1000
        }
    }

    function test_sheet_scrolls_by_wheel_and_keys() {
        createTemporaryObject(noticesComponent, root)
        const sheet = createTemporaryObject(sheetComponent, root)
        sheet.show()
        tryCompare(sheet, "opened", true)
        const list = findChild(sheet.contentItem, "sheetList")
        verify(list)
        compare(list.contentY, 0)
        mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
        tryVerify(() => list.contentY > 0, 1000, "the wheel scrolls the sheet's content")
        list.contentY = 0
        keyClick(Qt.Key_PageDown)
        verify(list.contentY > list.height / 2, "Page Down: " + list.contentY)
        keyClick(Qt.Key_End)
        compare(list.contentY, list.contentHeight - list.height)
        keyClick(Qt.Key_Up)
        compare(list.contentY, list.contentHeight - list.height - 60)
        keyClick(Qt.Key_Home)
        compare(list.contentY, 0)
        keyClick(Qt.Key_Escape)
        tryCompare(sheet, "visible", false)
    }

    function test_escape_and_enter_in_dialogs() {
        const open = createTemporaryObject(dialogComponent, root)
        open.show()
        tryCompare(open, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(open, "visible", false, 1000, "Escape closes a dismissible dialog")

        const kept = createTemporaryObject(dialogComponent, root, { barrierDismissible: false })
        kept.show()
        tryCompare(kept, "opened", true)
        keyClick(Qt.Key_Escape)
        wait(300)
        verify(kept.visible, "a dialog that is not dismissible stays")
        // Without a main button Enter does nothing.
        keyClick(Qt.Key_Return)
        compare(kept.pressed, 0)
        kept.close()
        tryCompare(kept, "visible", false)

        const withMain = createTemporaryObject(mainButtonDialogComponent, root)
        let result = "none"
        withMain.show().then((value) => { result = value })
        tryCompare(withMain, "opened", true)
        keyClick(Qt.Key_Return)
        compare(withMain.pressed, 1)
        tryCompare(withMain, "visible", false)
        tryVerify(() => result === true, 1000, "the dialog closed with the main button's value")
    }

    function test_help_sheet_lists_the_keys() {
        const sheet = createTemporaryObject(helpComponent, root)
        sheet.show()
        tryCompare(sheet, "opened", true)
        const list = findChild(sheet.contentItem, "keyboardHelpList")
        verify(list && list.contentHeight > 200)
        keyClick(Qt.Key_Escape)
        tryCompare(sheet, "visible", false)
    }
    Component { id: helpComponent; UI.KeyboardHelpSheet {} }
}
