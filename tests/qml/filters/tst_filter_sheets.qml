import QtQuick
import QtTest
import Nivaro.Core
import Nivaro.Search
import Nivaro.Favorites
import Nivaro.UiKit as UI

// The filter sheets of the search page and the favorites tab, opened the way their pages open
// them (the filter button): each opens with the applied filter, "اعمال" applies the edited one
// and closes, and closing otherwise keeps the applied filter.
TestCase {
    id: root
    name: "FilterSheets"
    when: windowShown
    visible: true
    width: 420
    height: 800

    Component { id: searchComponent; SearchPage { width: 420; height: 800 } }
    Component { id: favoritesComponent; FavoritesContent { width: 420; height: 800 } }

    function visibleNamed(item, name) {
        if (!item || !item.visible)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = visibleNamed(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
    function sheetOf(page, name) {
        // Popups hang off the page's data, not its visual children.
        for (let i = 0; i < page.data.length; ++i)
            if (page.data[i].objectName === name)
                return page.data[i]
        return null
    }

    function test_search_filter() {
        const page = createTemporaryObject(searchComponent, root)
        const cubit = page.cubit
        const button = visibleNamed(page, "filterButton")
        verify(button)
        const sheet = sheetOf(page, "searchFilterSheet")
        verify(sheet)
        waitForRendering(page)

        mouseClick(button)
        tryCompare(sheet, "opened", true, 2000)
        compare(sheet.title, "فیلتر جستجو")
        // Edited, then closed without "اعمال": the applied filter stays as it was.
        cubit.onFilterAcessTypeChanged(1)
        compare(cubit.state.searchTempFillter.accessType, 1)
        keyClick(Qt.Key_Escape)
        tryCompare(sheet, "visible", false, 2000)
        compare(cubit.state.searchFilter.accessType, 0)

        // Opened again, it starts from the applied filter; "اعمال" applies the edit and closes.
        mouseClick(button)
        tryCompare(sheet, "opened", true, 2000)
        compare(cubit.state.searchTempFillter.accessType, 0)
        cubit.onFilterAcessTypeChanged(2)
        mouseClick(visibleNamed(sheet.contentItem, "applyFilter"))
        tryCompare(sheet, "visible", false, 5000)
        compare(cubit.state.searchFilter.accessType, 2)
    }

    function test_favorites_filter() {
        const page = createTemporaryObject(favoritesComponent, root)
        const cubit = page.cubit
        const sheet = sheetOf(page, "favoritesFilterSheet")
        verify(sheet)
        let button = null
        tryVerify(() => (button = visibleNamed(page, "filterButton")) !== null, 3000)
        tryVerify(() => !cubit.state.loading, 5000)
        waitForRendering(page)

        mouseClick(button)
        tryCompare(sheet, "opened", true, 2000)
        compare(sheet.kind, 0)
        compare(sheet.title, "فیلتر جزوات")
        cubit.onFavBookletFilterAcessTypeChanged(1)
        keyClick(Qt.Key_Escape)
        tryCompare(sheet, "visible", false, 2000)
        compare(cubit.state.bookletFillter.accessType, 0)

        mouseClick(button)
        tryCompare(sheet, "opened", true, 2000)
        compare(cubit.state.bookletTempFillter.accessType, 0)
        cubit.onFavBookletFilterAcessTypeChanged(2)
        mouseClick(visibleNamed(sheet.contentItem, "applyFilter"))
        tryCompare(sheet, "visible", false, 5000)
        compare(cubit.state.bookletFillter.accessType, 2)
        compare(cubit.state.questionFillter.accessType, 0)
    }
}
