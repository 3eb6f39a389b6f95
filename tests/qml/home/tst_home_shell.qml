import QtQuick
import QtTest
import Nivaro.Core
import Nivaro.Home

TestCase {
    id: root
    name: "HomeShell"
    when: windowShown
    width: 400
    height: 800

    Component {
        id: shellComponent
        HomeShell {
            width: 400
            height: 800
        }
    }

    function findChild(item, name) {
        for (let i = 0; i < item.children.length; ++i) {
            const c = item.children[i]
            if (c.objectName === name)
                return c
            const deeper = findChild(c, name)
            if (deeper)
                return deeper
        }
        return null
    }

    function init() {
        AppRouter.go("/dashboard")
    }

    function test_bar_slides_away_below_tab_roots() {
        const shell = createTemporaryObject(shellComponent, root)
        const bar = findChild(shell, "navigationBar")
        compare(bar.anchors.bottomMargin, 0)
        AppRouter.push("/dashboard/course/3")
        verify(shell.barHidden)
        tryCompare(bar.anchors, "bottomMargin", -100, 1000)
        verify(AppRouter.pop())
        tryCompare(bar.anchors, "bottomMargin", 0, 1000)
        AppRouter.goBranch(3)
        compare(bar.selectedIndex, 3)
        compare(bar.anchors.bottomMargin, 0)
    }

    function test_back_shows_the_page_below() {
        const shell = createTemporaryObject(shellComponent, root)
        let stack = null
        for (let i = 0; i < shell.children.length; ++i)
            if (shell.children[i].branch === 0)
                stack = shell.children[i]
        verify(stack)
        AppRouter.push("/dashboard/courses")
        AppRouter.push("/dashboard/course/3")
        tryCompare(stack, "depth", 3)
        verify(AppRouter.pop())
        // One page back, not down to the tab's root.
        tryCompare(stack, "depth", 2)
        wait(300)
        compare(stack.depth, 2)
    }

    function test_tabs_and_badge() {
        const shell = createTemporaryObject(shellComponent, root)
        const cubit = shell.cubit
        compare(cubit.destinations.length, 4)
        compare(cubit.destinations[1].label, "علاقه\u200Cمندی ها")
        // The academy reports an online class: the badge shows only while signed in.
        cubit.signedIn = true
        cubit.onHasOnlineClass(true)
        verify(cubit.destinations[2].live)
        verify(!cubit.destinations[0].live)
        cubit.signedIn = false
        verify(!cubit.destinations[2].live)
    }

    function test_tapping_the_active_tab_keeps_its_page() {
        const shell = createTemporaryObject(shellComponent, root)
        AppRouter.push("/dashboard/courses")
        AppRouter.goBranch(0)
        compare(AppRouter.location, "/dashboard/courses")
        AppRouter.goBranch(2)
        compare(AppRouter.location, "/academy")
        AppRouter.goBranch(0)
        compare(AppRouter.location, "/dashboard/courses")
        compare(shell.cubit.state.selectedIndex, 0)
    }

    function test_going_to_the_shown_root_again_replaces_it() {
        const shell = createTemporaryObject(shellComponent, root)
        // A page stack replaced from its root (this used to spin forever).
        AppRouter.go("/dashboard")
        AppRouter.go("/dashboard/courses")
        AppRouter.go("/dashboard")
        compare(AppRouter.location, "/dashboard")
        compare(shell.cubit.state.selectedIndex, 0)
    }
}
