pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import Nivaro.Core

// One page stack of the router, kept in step with the router's pages for `branch`
// (-1: the stack of the sign-in shell or of the error page).
QQC2.StackView {
    id: root

    property int branch: -1
    property bool fadeTransitions: false
    // Pages on this stack, by router key, in order.
    property var keys: []

    function sync() {
        const pages = AppRouter.pages(root.branch)
        let common = 0
        while (common < keys.length && common < pages.length && keys[common] === pages[common].key)
            ++common
        const operation = common < keys.length && common === pages.length ? QQC2.StackView.PopTransition : QQC2.StackView.PushTransition
        if (common === 0 && root.depth > 0) {
            // pop() never removes the last page: a stack replaced from its root is cleared.
            root.clear(QQC2.StackView.Immediate)
        } else if (root.depth > common) {
            // Down to the last page both keep, in one step: pop(null) would go down to the root.
            // Pages pushed next bring their own transition.
            root.pop(root.get(common - 1, QQC2.StackView.ForceLoad),
                     common === pages.length ? operation : QQC2.StackView.Immediate)
        }
        const next = keys.slice(0, common)
        for (let i = common; i < pages.length; ++i) {
            root.push(pageComponent, { page: pages[i] }, i === pages.length - 1 ? QQC2.StackView.PushTransition : QQC2.StackView.Immediate)
            next.push(pages[i].key)
        }
        keys = next
    }

    Component.onCompleted: sync()

    Connections {
        target: AppRouter
        function onChanged() { root.sync() }
    }

    Component {
        id: pageComponent
        ScreenLoader {}
    }

    // Sign-in pages fade in over 100 ms and out over 300 ms; the others fade through.
    pushEnter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: root.fadeTransitions ? 100 : 210; easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; from: root.fadeTransitions ? 1 : 0.92; to: 1; duration: 210; easing.type: Easing.OutCubic }
    }
    pushExit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: root.fadeTransitions ? 100 : 90 }
    }
    popEnter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: root.fadeTransitions ? 300 : 210 }
    }
    popExit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: root.fadeTransitions ? 300 : 90 }
    }
}
