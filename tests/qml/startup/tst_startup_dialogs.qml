import QtQuick
import QtQuick.Controls as QQC2
import QtTest
import Nivaro.Core
import Nivaro.Splash

TestCase {
    id: root
    name: "StartupDialogs"
    when: windowShown
    width: 400
    height: 800

    Component {
        id: updateComponent
        UpdateDialog {}
    }
    Component {
        id: networkComponent
        NetworkDialog {}
    }

    function findChild(item, name) {
        const kids = item.contentItem ? [item.contentItem] : item.children
        for (let i = 0; i < kids.length; ++i) {
            const c = kids[i]
            if (c.objectName === name)
                return c
            const deeper = findChild(c, name)
            if (deeper)
                return deeper
        }
        return null
    }

    function test_update_dialog_data() {
        return [
            { tag: "optional", force: false, later: true, policy: QQC2.Popup.CloseOnEscape },
            { tag: "forced", force: true, later: false, policy: QQC2.Popup.NoAutoClose },
        ]
    }

    function test_update_dialog(data) {
        const dialog = createTemporaryObject(updateComponent, root, { isForce: data.force, latestVersion: "1.4.0", winUrl: "https://example.invalid/w" })
        let closed = false
        dialog.show().then(() => closed = true)
        tryCompare(dialog, "opened", true)
        compare(dialog.closePolicy, data.policy)
        const later = findChild(dialog, "later")
        compare(later.visible, data.later)
        verify(findChild(dialog, "updateNow").visible)
        if (data.later) {
            later.action()
            tryVerify(() => closed)
        } else {
            // A barrier tap does not close a forced update.
            mouseClick(root, 5, 5)
            wait(50)
            verify(dialog.opened)
            dialog.close()
        }
    }

    function test_update_title_follows_language() {
        const dialog = createTemporaryObject(updateComponent, root, { latestVersion: "2.0.1" })
        dialog.show()
        tryCompare(dialog, "opened", true)
        verify(Localization.setMode(1))
        verify(findChild(dialog, "updateNow").text === "Update Now")
        verify(Localization.setMode(2))
        compare(findChild(dialog, "updateNow").text, "الان بروزرسانی کن")
        dialog.close()
    }

    function test_network_dialog_try_again_closes_with_retry() {
        const dialog = createTemporaryObject(networkComponent, root)
        dialog.show().then(value => root.retryChoice = value)
        tryCompare(dialog, "opened", true)
        compare(dialog.closePolicy, QQC2.Popup.NoAutoClose)
        findChild(dialog, "tryAgain").action()
        tryCompare(root, "retryChoice", "retry", 1000)
    }
    property string retryChoice: ""
}
