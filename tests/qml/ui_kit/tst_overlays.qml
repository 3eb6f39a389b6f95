import QtQuick
import QtTest
import Nivaro.Core
import Nivaro.UiKit as UI

TestCase {
    id: root
    name: "Overlays"
    when: windowShown
    visible: true
    width: 1000
    height: 1000

    Component { id: overlayComponent; UI.SnackBarOverlay {} }
    Component {
        id: pageWithBarComponent
        Item {
            property alias bar: bar
            width: 400
            height: 600
            Rectangle {
                id: bar
                height: 120
                UI.NoticeClearance { bottomGap: 10 }
            }
        }
    }
    Component {
        id: sheetComponent
        UI.BottomSheet {
            title: "Sheet"
            Rectangle { width: 300; height: 2000; color: "red" }
        }
    }
    Component {
        id: smallSheetComponent
        UI.BottomSheet {
            title: "Sheet"
            Rectangle { width: 100; height: 50 }
        }
    }
    Component {
        id: draggableSheetComponent
        UI.BottomSheet {
            title: "Sheet"
            draggable: true
            dragExtent: 850
            Rectangle { width: 100; height: 50 }
        }
    }
    Component {
        id: dialogComponent
        UI.Dialog { barrierDismissible: false; Rectangle { width: 100; height: 100 } }
    }

    function notices(overlay) {
        return overlay.children[0].children
    }

    function test_snack_layout_data() {
        return [
            { tag: "799 compact", width: 799, compact: true },
            { tag: "800 wide", width: 800, compact: false },
        ]
    }

    function test_snack_layout(data) {
        verify(Localization.setMode(1))
        const overlay = createTemporaryObject(overlayComponent, root, { width: data.width, height: 600 })
        SnackBar.show("saved", SnackType.Success)
        compare(notices(overlay).length, 1)
        const n = notices(overlay)[0]
        compare(n.compact, data.compact)
        tryCompare(n, "slide", 1, 1000)
        if (data.compact) {
            compare(n.width, 799)
            compare(n.height, 85)
            compare(n.x, 0)
            fuzzyCompare(n.y + n.height, 600, 0.5)
            compare(findChild(n, "snackCard").radius, 0)
            verify(!findChild(n, "snackClose").visible)
        } else {
            compare(n.width, 450)
            compare(n.height, 85)
            fuzzyCompare(n.x, 800 - 450 - 16, 0.5, "bottom end corner (right in left-to-right)")
            fuzzyCompare(n.y + n.height, 600 - 16, 0.5)
            compare(findChild(n, "snackCard").radius, 16)
            verify(findChild(n, "snackClose").visible)
        }
        verify(Localization.setMode(2))
        if (!data.compact)
            compare(n.restX, 16, "bottom left in right-to-left")
    }

    function test_snack_stacking_default_kind_and_close() {
        const overlay = createTemporaryObject(overlayComponent, root, { width: 900, height: 600 })
        SnackBar.show("first")
        SnackBar.show("second", SnackType.Error)
        const list = notices(overlay)
        compare(list.length, 2, "both notices are visible")
        compare(list[0].type, SnackType.Warning, "warning when no kind is given")
        compare(list[1].message, "second")
        verify(list[1].visible && list[0].visible)
        tryCompare(list[1], "slide", 1, 1000)
        mouseClick(findChild(list[1], "snackClose"))
        tryCompare(notices(overlay), "length", 1, 1500)
        compare(notices(overlay)[0].message, "first")
    }

    // One notice of a kind: the same text again while it is up extends it, another text of the
    // kind takes its place; nothing piles up however often a failure repeats.
    function test_snack_one_of_a_kind() {
        const overlay = createTemporaryObject(overlayComponent, root, { width: 500, height: 600 })
        SnackBar.show("offline", SnackType.Error)
        const n = notices(overlay)[0]
        wait(2000)
        for (let i = 0; i < 5; ++i)
            SnackBar.show("offline", SnackType.Error)
        compare(notices(overlay).length, 1, "repeats do not stack")
        wait(2000)
        compare(notices(overlay).length, 1, "extended from the last repeat")
        verify(n.progress < 0.8)
        SnackBar.show("refused", SnackType.Error)
        compare(notices(overlay).length, 1)
        compare(n.message, "refused")
        SnackBar.show("booklet", SnackType.Success)
        compare(notices(overlay).length, 2, "another kind has its own notice")
        const other = notices(overlay)[1]
        tryCompare(other, "slide", 1, 1000)
        verify(other.y + other.height <= n.y, "above the earlier one, not over it")
    }

    // A page with controls at the bottom keeps notices above them, in both layouts.
    function test_snack_keeps_above_page_controls_data() {
        return [ { tag: "compact", width: 500 }, { tag: "wide", width: 900 } ]
    }
    function test_snack_keeps_above_page_controls(data) {
        const overlay = createTemporaryObject(overlayComponent, root, { width: data.width, height: 600 })
        SnackBar.keepClear(overlay, 40)
        SnackBar.keepClear(root, 80)
        SnackBar.show("above the bar")
        const n = notices(overlay)[0]
        tryCompare(n, "slide", 1, 1000)
        const bottom = n.y + n.height
        SnackBar.keepClear(root, 0)
        compare(SnackBar.bottomClearance, 40, "the largest room still asked for")
        verify(bottom <= 520.5, "clear of an 80-high bar: ends at " + bottom)
        verify(bottom >= 500, "close above the bar: ends at " + bottom)
    }

    // A page's bar asks for room only while it is on screen: hiding the bar or the page under it,
    // or the page going away, gives the room back.
    function test_notice_clearance_follows_the_bar_on_screen() {
        const page = createTemporaryObject(pageWithBarComponent, root)
        compare(SnackBar.bottomClearance, 130)
        page.bar.visible = false
        compare(SnackBar.bottomClearance, 0)
        page.bar.visible = true
        page.visible = false
        compare(SnackBar.bottomClearance, 0, "a page under another is not on screen")
        page.visible = true
        page.bar.height = 150
        compare(SnackBar.bottomClearance, 160)
        page.destroy()
        tryCompare(SnackBar, "bottomClearance", 0, 1000)
    }

    function test_snack_leaves_after_three_seconds() {
        const overlay = createTemporaryObject(overlayComponent, root, { width: 500, height: 600 })
        SnackBar.show("short")
        const n = notices(overlay)[0]
        wait(3000)
        compare(notices(overlay).length, 1, "still there during its display time")
        verify(n.progress > 0.8)
        tryCompare(notices(overlay), "length", 0, 2000)
    }

    // A notice raised before any overlay exists (during start-up) is shown once one does, once.
    function test_snack_before_overlay_waits_for_it() {
        compare(SnackBar.hosts, 0)
        SnackBar.show("early", SnackType.Error)  // must not throw
        const overlay = createTemporaryObject(overlayComponent, root, { width: 500, height: 600 })
        const early = list => Array.from(list).filter(n => n.message === "early")
        tryVerify(() => early(notices(overlay)).length === 1, 1000, "the early notice is shown")
        compare(early(notices(overlay))[0].type, SnackType.Error)
        const again = createTemporaryObject(overlayComponent, root, { width: 500, height: 600 })
        wait(50)
        compare(early(notices(again)).length, 0, "handed over once")
    }

    function test_bottom_sheet_limits() {
        const sheet = createTemporaryObject(sheetComponent, root)
        sheet.show()
        tryCompare(sheet, "opened", true)
        compare(sheet.width, 393)
        compare(sheet.height, 700)
        compare(sheet.y + sheet.height, 1000)
        const small = createTemporaryObject(smallSheetComponent, root, { maxWidth: 300, maxHeight: 500 })
        small.show()
        tryCompare(small, "opened", true)
        compare(small.width, 300)
        verify(small.height < 500)
        // Below its limit the sheet is as high as its content: none of the body is cut off.
        const body = Array.from(small.contentItem.children).find(c => c.clip)
        verify(body)
        compare(body.height, 50)
    }

    // Opens at 80 % of its extent, grows at most to 95 %, shrinks by dragging, and closes when let
    // go below 45 %; opened again, it starts at 80 % again.
    function test_bottom_sheet_drag() {
        const sheet = createTemporaryObject(draggableSheetComponent, root)
        let closedWith = "open"
        sheet.show().then((v) => closedWith = v)
        tryCompare(sheet, "opened", true)
        compare(sheet.height, 680)
        const grab = findChild(sheet.contentItem, "sheetGrab")
        verify(grab)
        mouseDrag(grab, grab.width / 2, 10, 0, -300)
        compare(sheet.height, 850 * 0.95, "up to the upper limit only")
        verify(sheet.opened)
        mousePress(grab, grab.width / 2, 10)
        mouseMove(grab, grab.width / 2, 10 + 300)
        mouseRelease(grab, grab.width / 2, 10 + 300)
        fuzzyCompare(sheet.height, 850 * 0.95 - 300, 1)
        verify(sheet.opened, "still above the lower limit")
        mousePress(grab, grab.width / 2, 10)
        mouseMove(grab, grab.width / 2, 10 + 200)
        mouseRelease(grab, grab.width / 2, 10 + 200)
        tryCompare(sheet, "opened", false)
        tryVerify(() => closedWith === undefined, 1000, "the opener learns it was closed without a value")
        sheet.show()
        tryCompare(sheet, "opened", true)
        compare(sheet.height, 680)
    }

    function test_bottom_sheet_result() {
        const sheet = createTemporaryObject(smallSheetComponent, root)
        let got = "none"
        sheet.show().then((v) => got = v)
        tryCompare(sheet, "opened", true)
        sheet.pop(42)
        tryCompare(root, "dummy", 0)
        tryVerify(() => got === 42, 1000)
    }
    property int dummy: 0

    function test_dialog_barrier_not_dismissible() {
        const dialog = createTemporaryObject(dialogComponent, root)
        dialog.show()
        tryCompare(dialog, "opened", true)
        mouseClick(root, 5, 5)
        wait(250)
        verify(dialog.visible, "a dialog that is not barrier-dismissible stays")
        dialog.barrierDismissible = true
        mouseClick(root, 5, 5)
        tryCompare(dialog, "visible", false)
    }
}
