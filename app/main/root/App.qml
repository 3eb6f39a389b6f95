import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.UiBase
import Nivaro.Core
import Nivaro.Auth
import Nivaro.Home
import Nivaro.DevPanel
import Nivaro.Notification
import Nivaro.UiKit as UI

// The application root, shown once start-up is complete: the page area (at most 720 wide,
// centred) over the theme background, and the overlay on which snack bars are drawn (notices
// raised during start-up show once it is there). It fades in over 500 ms.
QQ.Rectangle {
    id: root

    // Content keeps out of the title bar.
    readonly property int topInset: WindowFrame.titleBarHeight
    // The messages' holder is made with the root and lives to the end of the process.
    readonly property NotificationCubit notifications: NotificationCubit

    color: Theme.background
    opacity: 0
    QQ.LayoutMirroring.enabled: Localization.isRtl
    QQ.LayoutMirroring.childrenInherit: true

    QQ.Component.onCompleted: opacity = 1
    // Once the root is in its window.
    QQ.Timer {
        interval: 0
        running: true
        onTriggered: root.claimFocus()
    }
    // Takes the keyboard focus when it is outside the pages (on the window itself, as at start or
    // after the focused control was closed), so that the keys below keep working.
    function claimFocus() {
        const win = root.Window.window
        const item = win ? win.activeFocusItem : null
        if (!item) {
            if (!root.holdsFocus())
                root.forceActiveFocus()
            return
        }
        for (let p = root.parent; p; p = p.parent) {
            if (p === item) {
                root.forceActiveFocus()
                return
            }
        }
    }
    // Whether the keyboard focus is on this item or inside it.
    function holdsFocus() {
        const win = root.Window.window
        for (let p = win ? win.activeFocusItem : null; p; p = p.parent) {
            if (p === root)
                return true
        }
        return false
    }
    QQ.Behavior on opacity {
        QQ.NumberAnimation { duration: 500; easing.type: QQ.Easing.OutCubic }
    }

    QQ.Item {
        id: page
        objectName: "pageArea"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: root.topInset
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 720)

        // What the router shows: the sign-in shell, the home shell, or the error page.
        Loader {
            anchors.fill: parent
            sourceComponent: AppRouter.area === AppRouter.HomeArea ? homeShell
                           : AppRouter.area === AppRouter.AuthArea ? authShell : ownStack
        }
        Component {
            id: authShell
            AuthShell {}
        }
        Component {
            id: homeShell
            HomeShell {}
        }
        Component {
            id: ownStack
            BranchStack {
                branch: -1
            }
        }
    }

    // Keyboard use of the window (a desktop addition). Keys the focused control leaves unused end
    // here: Escape and Backspace go back as the page's back button does, the scrolling keys move
    // the focused list or else the page's main list. Popups keep their own keys (Escape closes
    // them), and their keys never reach this item.
    focus: true
    QQ.Keys.onPressed: (event) => {
        const focusItem = root.Window.window ? root.Window.window.activeFocusItem : null
        const typing = focusItem && focusItem.cursorPosition !== undefined
        // Tab from an item that is not itself a stop (this root, a page holding the keys): on to
        // the next stop of the chain, which the window would not do from here.
        if ((event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab)
                && !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier))) {
            const forward = event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier)
            const from = focusItem ? focusItem : root
            const next = from.nextItemInFocusChain(forward)
            if (next && next !== from) {
                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                event.accepted = true
            }
            return
        }
        if ((event.key === Qt.Key_Escape && event.modifiers === Qt.NoModifier)
                || (event.key === Qt.Key_Backspace && event.modifiers === Qt.NoModifier && !typing)) {
            if (root.goBack())
                event.accepted = true
            return
        }
        const screen = root.currentScreen()
        const list = UI.KeyScroll.enclosing(focusItem !== root ? focusItem : null) || UI.KeyScroll.mainOf(screen)
        if (UI.KeyScroll.scroll(list, event))
            event.accepted = true
    }
    // Alt+Left (and a keyboard's Back key) work wherever the focus is, except under a dialog.
    QQ.Shortcut {
        sequences: ["Alt+Left", "Back"]
        onActivated: root.goBack()
    }
    QQ.Shortcut {
        sequences: ["F1"]
        onActivated: keyHelp.show()
    }
    // The mouse's Back button, where no control of a page takes it.
    QQ.TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: root.goBack()
    }

    // The stack on screen and its top page.
    function currentStack() {
        const visit = (node, depth) => {
            if (!node || !node.visible || depth > 6)
                return null
            if (node.branch !== undefined && node.currentItem !== undefined && node.keys !== undefined)
                return node
            const kids = node.children
            for (let i = 0; i < kids.length; ++i) {
                const found = visit(kids[i], depth + 1)
                if (found)
                    return found
            }
            return null
        }
        return visit(page, 0)
    }
    function currentScreen() {
        const stack = root.currentStack()
        return stack && stack.currentItem ? stack.currentItem.screen : null
    }
    // Back as the page's own back button: a page that asks first (a running exam) is asked;
    // otherwise the top page closes. Nothing happens at a tab's root. True when something did.
    function goBack() {
        const screen = root.currentScreen()
        if (screen && typeof screen.requestBack === "function" && root.currentStack().depth > 1) {
            screen.requestBack()
            return true
        }
        return AppRouter.pop()
    }

    // A control the keyboard reaches inside a list is scrolled into view; when the focus falls
    // out of the pages (its holder was closed), it comes back here so that the keys keep working.
    QQ.Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const item = root.Window.window.activeFocusItem
            if (!item)
                return // the window is not active
            root.claimFocus()
            if (InputMode.keyboard && root.Window.window.activeFocusItem === item)
                UI.ScrollIntoView.reveal(item)
        }
        function onActiveChanged() { root.claimFocus() }
    }

    UI.KeyboardHelpSheet {
        id: keyHelp
        objectName: "keyboardHelpSheet"
    }

    // While another service address is in use.
    CustomAddressMark {
        parent: QQC2.Overlay.overlay
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 6
        z: 999
    }

    // The file chooser, the share dialog and addresses offered for copying, for the whole run.
    PlatformDialogHost {
        objectName: "platformDialogHost"
    }

    // The notices of SnackBar.show, for the rest of the run. They sit in the window's overlay layer
    // above the dialogs and sheets, so a notice raised while one is open is seen too.
    UI.SnackBarOverlay {
        id: overlay
        objectName: "overlayHost"
        parent: QQC2.Overlay.overlay
        anchors.fill: parent
        z: 1000
        QQ.LayoutMirroring.enabled: Localization.isRtl
        QQ.LayoutMirroring.childrenInherit: true
    }
}
