import QtQuick
import QtTest
import Nivaro.Core
import Nivaro.UiKit as UI

TestCase {
    id: root
    name: "Navigation"
    when: windowShown
    visible: true
    width: 1000
    height: 600

    Component {
        id: barComponent
        Item {
            property alias list: list
            property alias bar: bar
            width: 400
            height: 400
            Flickable {
                id: list
                anchors.fill: parent
                contentHeight: 2000
            }
            UI.AppBar {
                id: bar
                width: parent.width
                frosted: true
                scrollController: list
                title: UI.Text { text: "Title" }
            }
        }
    }
    Component { id: plainBarComponent; UI.AppBar { width: 300; frosted: true } }
    Component { id: pulseComponent; Item { property alias pulse: pulse; UI.Pulse { id: pulse; interval: 50 } } }
    Component {
        id: searchBarComponent
        Item {
            property alias list: list
            property alias bar: bar
            width: 400
            height: 400
            Flickable {
                id: list
                anchors.fill: parent
                contentHeight: 2000
            }
            UI.AppBar {
                id: bar
                width: parent.width
                frosted: true
                scrollController: list
                leading: Rectangle { width: 45; height: 45 }
                title: UI.Text { text: "Title" }
            }
        }
    }
    Component { id: bottomRow; Rectangle { width: 300; height: 50 } }
    Component {
        id: tabComponent
        UI.Tabview {
            width: 400
            height: 300
            tabs: ["one", "two", "three"]
            pages: [
                Component { Rectangle { color: "red" } },
                Component { Rectangle { color: "green" } },
                Component { Rectangle { color: "blue" } }
            ]
        }
    }
    Component {
        id: railComponent
        UI.NavigationRail {
            width: 1000
            height: 500
            tabs: [{ title: "Base", icon: "assets/icons/regular/house.svg" }]
        }
    }

    Component {
        id: appBarTabsComponent
        UI.AppBarTabView {
            width: 400
            height: 400
            tabs: [
                { title: "one", page: listPage },
                { title: "two", page: listPage }
            ]
        }
    }
    Component {
        id: listPage
        Flickable {
            id: list
            readonly property Flickable scrollView: list
            contentHeight: 3000
        }
    }

    function test_app_bar_tab_view_frosts_with_visible_list() {
        const view = createTemporaryObject(appBarTabsComponent, root)
        waitForRendering(view)
        verify(view.appBar.scrollController !== null)
        verify(!view.appBar.solid)
        view.appBar.scrollController.contentY = 10
        verify(view.appBar.solid)
        verify(view.appBar.blurring)
        mouseClick(findChild(view, "tab1"))
        tryCompare(view, "selectedTabIndex", 1, 1500)
        verify(!view.appBar.solid, "the second tab's list is at its start")
    }

    function test_app_bar_solid_after_four_pixels_data() {
        return [ { tag: "0", y: 0, solid: false }, { tag: "4", y: 4, solid: false }, { tag: "5", y: 5, solid: true } ]
    }

    function test_app_bar_solid_after_four_pixels(data) {
        const page = createTemporaryObject(barComponent, root)
        page.list.contentY = data.y
        compare(page.bar.solid, data.solid)
        compare(page.bar.blurring, data.solid)
        compare(page.bar.shownColor.a > 0, data.solid)
        compare(findChild(page.bar, "frostLayer").visible, data.solid)
    }

    // The bar's own size covers its row and the item under it, so its background is drawn over
    // the content scrolled beneath: 8 + 45 + (4 + 50) + 8.
    function test_app_bar_height_covers_its_content_data() {
        return [ { tag: "row only", bottom: false, height: 61 }, { tag: "row and bottom item", bottom: true, height: 115 } ]
    }

    function test_app_bar_height_covers_its_content(data) {
        const page = createTemporaryObject(searchBarComponent, root)
        if (data.bottom)
            page.bar.bottomItem = createTemporaryObject(bottomRow, page)
        tryCompare(page.bar, "height", data.height, 1500)
        page.list.contentY = 40
        verify(page.bar.blurring)
        for (const name of ["frostLayer", "barFill"]) {
            const layer = findChild(page.bar, name)
            verify(layer.visible, name)
            compare(layer.height, data.height, name)
        }
        waitForRendering(page)
        const image = grabImage(page)
        // Drawn: a pixel inside the bar differs from the page just under it.
        verify(!Qt.colorEqual(image.pixel(200, data.height - 4), image.pixel(200, data.height + 20)),
               "background drawn")
    }

    function test_app_bar_without_list_is_opaque() {
        const bar = createTemporaryObject(plainBarComponent, root)
        verify(bar.solid)
        verify(bar.blurring)
        compare(bar.shownColor, UiKitStyle.alpha(Theme.primary.color, 0.4))
        bar.frosted = false
        compare(bar.shownColor, Theme.primary.color)
        verify(!bar.blurring)
    }

    function test_tabview_follows_page_data() {
        return [ { tag: "40%", f: 0.4, tab: 0 }, { tag: "60%", f: 0.6, tab: 1 }, { tag: "140%", f: 1.4, tab: 1 }, { tag: "160%", f: 1.6, tab: 2 } ]
    }

    function test_tabview_follows_page(data) {
        const view = createTemporaryObject(tabComponent, root)
        const pages = findChild(view, "pageView")
        pages.contentX = pages.originX + data.f * pages.width
        compare(view.selectedTab, data.tab)
        compare(findChild(view, "tab" + data.tab).selected, true)
    }

    function test_tab_tap_moves_pages() {
        const view = createTemporaryObject(tabComponent, root)
        compare(view.selectedTab, 0)
        mouseClick(findChild(view, "tab2"))
        tryCompare(view, "selectedTab", 2, 1500)
    }

    function test_rail_sizes() {
        const rail = createTemporaryObject(railComponent, root, { windowWidth: 901 })
        compare(rail._size, NavigationRailSize.Large)
        compare(rail.railWidth, 210)
        rail.windowWidth = 701
        compare(rail._size, NavigationRailSize.Dence)
        compare(rail.railWidth, 130)
        rail.windowWidth = 700
        compare(rail._size, NavigationRailSize.Dence, "exactly 700 keeps the size")
        rail.windowWidth = 699
        compare(rail._size, NavigationRailSize.Minimal)
        compare(rail.railWidth, 95)
        rail._extended = false
        compare(rail.railWidth, 0)
        rail.windowWidth = 700
        compare(rail._size, NavigationRailSize.Minimal)
        rail.windowWidth = 901
        compare(rail.railWidth, 95, "collapsed large rail")
    }

    function test_rail_toggle() {
        const rail = createTemporaryObject(railComponent, root, { windowWidth: 901 })
        verify(rail._extended)
        mouseClick(findChild(rail, "railToggle"))
        verify(!rail._extended)
    }

    // A live marker beats by a timer while it is on screen, and rests (showing its full state)
    // once hidden, so that nothing is redrawn while no one can see it.
    function test_pulse_beats_only_on_screen() {
        const holder = createTemporaryObject(pulseComponent, root)
        const pulse = holder.pulse
        verify(pulse.beating)
        tryCompare(pulse, "high", false, 1000)
        tryCompare(pulse, "high", true, 1000)
        holder.visible = false
        verify(!pulse.beating)
        compare(pulse.high, true)
        wait(150)
        compare(pulse.high, true, "no beat while hidden")
        holder.visible = true
        verify(pulse.beating)
        pulse.running = false
        verify(!pulse.beating)
    }
}
