import QtQuick
import QtTest
import Nivaro.Core
import Nivaro.App
import Nivaro.UiKit as UI

// What the application root shows for the platform layer: a share request reaches the share
// dialog, whose copy button puts the text on the clipboard and says so; Escape closes it and the
// request completes; an address no browser opened is offered in the same dialog.
TestCase {
    id: root
    name: "PlatformDialogHost"
    when: windowShown
    visible: true
    width: 600
    height: 700

    Component { id: hostComponent; PlatformDialogHost { anchors.fill: parent } }
    Component { id: pasteTarget; TextEdit {} }

    SignalSpy { id: shareClosed; target: PlatformDialogs; signalName: "shareClosed" }
    SignalSpy { id: notices; target: SnackBar; signalName: "shown" }

    function clipboardText() {
        const edit = createTemporaryObject(pasteTarget, root)
        edit.paste()
        return edit.text
    }

    function copiedNoticeShown() {
        return notices.signalArguments.some((a) => a[0] === "در حافظه کپی شد." && a[1] === SnackType.Success)
    }

    function test_share_copy_and_escape() {
        verify(Localization.setMode(2)) // Persian
        const host = createTemporaryObject(hostComponent, root)
        SnackBar.attachHost()
        shareClosed.clear()
        notices.clear()
        PlatformDialogs.shareContent("ویدیوی جلسه اول https://nivaro.test/v/5")
        const dialog = host.shareDialog
        tryVerify(() => dialog.opened, 2000)
        compare(dialog.title, "نیوارو")
        verify(dialog.text.startsWith("ویدیوی جلسه اول https://nivaro.test/v/5"))
        const copy = findChild(dialog.contentItem, "shareCopyButton")
        verify(copy)
        compare(copy.accessibleName, "کپی")
        verify(copy.activeFocus, "the copy button has the focus")
        keyClick(Qt.Key_Space)
        compare(clipboardText(), dialog.text)
        tryVerify(copiedNoticeShown, 2000)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.visible, 2000)
        tryCompare(shareClosed, "count", 1)
        SnackBar.detachHost()
    }

    function test_address_not_opened_is_offered() {
        const host = createTemporaryObject(hostComponent, root)
        PlatformDialogs.linkNotOpened("https://nivaro.test/booklet.pdf")
        const dialog = host.shareDialog
        tryVerify(() => dialog.opened, 2000)
        compare(dialog.text, "https://nivaro.test/booklet.pdf")
        verify(dialog.hint !== "")
        verify(Localization.setMode(1))
        compare(findChild(dialog.contentItem, "shareCopyButton").accessibleName, "Copy")
        verify(Localization.setMode(2))
        dialog.copy()
        compare(clipboardText(), "https://nivaro.test/booklet.pdf")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.visible, 2000)
    }
}
