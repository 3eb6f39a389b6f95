import QtQuick
import QtTest
import Nivaro.Core
import Nivaro.UiKit as UI

TestCase {
    id: root
    name: "WindowFrame"
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component {
        id: frameComponent
        UI.Window {
            id: frame
            width: 400
            height: 300
            Rectangle { objectName: "page"; anchors.fill: parent; anchors.topMargin: frame.topInset }
        }
    }

    // A page under the 30-pixel title bar, each counting the taps it gets, and a dialog over them.
    Component {
        id: framedPageComponent
        Item {
            property alias bar: barArea
            property alias page: pageArea
            width: 400
            height: 300
            MouseArea { id: pageArea; property int taps: 0; anchors.fill: parent; onClicked: taps++ }
            MouseArea { id: barArea; property int taps: 0; width: parent.width; height: 30; onClicked: taps++ }
        }
    }
    Component {
        id: sheetComponent
        UI.BottomSheet { title: "Sheet"; Rectangle { width: 100; height: 50 } }
    }
    SignalSpy { id: minimizeSpy; signalName: "clicked" }
    Component {
        id: noticeComponent
        UI.Dialog { barrierDismissible: false; Rectangle { width: 100; height: 100 } }
    }

    function child(item, name) {
        for (let i = 0; i < item.children.length; ++i) {
            const c = item.children[i]
            if (c.objectName === name)
                return c
            const deeper = child(c, name)
            if (deeper)
                return deeper
        }
        return null
    }

    function test_layout_left_to_right_in_both_languages_data() {
        return [ { tag: "en", lang: 1 }, { tag: "fa", lang: 2 } ]
    }

    function test_layout_left_to_right_in_both_languages(data) {
        verify(Localization.setMode(data.lang))
        const frame = createTemporaryObject(frameComponent, root)
        const bar = child(frame.chrome, "titleBar")
        const drag = child(frame.chrome, "dragArea")
        const close = child(frame.chrome, "closeButton")
        const min = child(frame.chrome, "minimizeButton")
        compare(bar.height, 30)
        compare(bar.width, 400)
        // Drag area on the left, the buttons at the right-hand end, close last.
        compare(drag.mapToItem(frame, 0, 0).x, 0)
        compare(close.mapToItem(frame, 0, 0).x + close.width, 400)
        verify(min.mapToItem(frame, 0, 0).x < close.mapToItem(frame, 0, 0).x)
        verify(drag.width > 200)
        verify(Localization.setMode(2))
    }

    function test_content_sees_thirty_more_pixels_of_inset() {
        const frame = createTemporaryObject(frameComponent, root)
        compare(frame.topInset, 30)
        const page = child(frame, "page")
        compare(page.mapToItem(frame, 0, 0).y, 30)
    }

    function test_button_colours_follow_brightness() {
        const frame = createTemporaryObject(frameComponent, root)
        const min = child(frame.chrome, "minimizeButton")
        const close = child(frame.chrome, "closeButton")
        verify(Theme.setMode(1))
        compare(min.iconColor, Qt.color("black"))
        compare(close.hoverColor, Qt.color("#CCFF0000"))
        verify(Theme.setMode(0))
        compare(min.iconColor, Qt.color("white"))
        compare(close.pressedColor, Qt.color("#FF0000"))
        verify(Theme.setMode(1))
    }

    // A dialog that keeps the title bar free lets its buttons work while it is open, and still
    // keeps the page under its barrier from taps; an ordinary dialog blocks both.
    function test_dialog_leaves_the_title_bar_free_data() {
        return [ { tag: "keeps the title bar", keep: true }, { tag: "ordinary", keep: false } ]
    }

    function test_dialog_leaves_the_title_bar_free(data) {
        const frame = createTemporaryObject(framedPageComponent, root)
        const dialog = createTemporaryObject(noticeComponent, root, { keepTitleBar: data.keep })
        dialog.show()
        tryCompare(dialog, "opened", true)
        waitForRendering(frame)
        mouseClick(frame, 390, 15)
        compare(frame.bar.taps, data.keep ? 1 : 0)
        mouseClick(frame, 20, 280)
        compare(frame.page.taps, 0)
        verify(dialog.visible, "a barrier that is not dismissible keeps the dialog")
        dialog.pop(undefined)
        tryCompare(dialog, "visible", false)
        mouseClick(frame, 20, 280)
        compare(frame.page.taps, 1)
    }

    // The title bar lies above every dialog and sheet, modal ones included: its buttons take the
    // click while one is open, and the popup stays.
    function test_title_bar_above_dialogs_and_sheets_data() {
        return [ { tag: "modal dialog", sheet: false }, { tag: "sheet", sheet: true },
                 { tag: "window-high dialog", sheet: false, high: true } ]
    }
    function test_title_bar_above_dialogs_and_sheets(data) {
        const frame = createTemporaryObject(frameComponent, root)
        const popup = data.sheet ? createTemporaryObject(sheetComponent, root)
                                 : createTemporaryObject(noticeComponent, root, data.high
                                     ? { keepTitleBar: false, maxHeight: 100000, insetPadding: 0 }
                                     : { keepTitleBar: false })
        popup.show()
        tryCompare(popup, "opened", true)
        waitForRendering(frame)
        // The popup itself keeps below the bar, so none of its own controls lies under it.
        verify(popup.y >= 30, "popup starts at " + popup.y)
        const min = child(frame.chrome, "minimizeButton")
        minimizeSpy.target = min
        minimizeSpy.clear()
        const at = min.mapToItem(root, min.width / 2, min.height / 2 + 5)
        mouseClick(root, at.x, at.y)
        compare(minimizeSpy.count, 1)
        verify(popup.visible)
        popup.pop(undefined)
        tryCompare(popup, "visible", false)
    }
}
