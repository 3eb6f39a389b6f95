import QtQuick
import QtTest
import Nivaro.Core
import Nivaro.MyLists

// The student's lists keep at least one column of cards however narrow the window, and at most
// three however wide.
Item {
    id: root
    width: 400
    height: 600

    MyCoursesPage {
        id: page
        width: root.width
        height: root.height
    }

    TestCase {
        name: "MyListGrid"
        when: windowShown

        function test_columns_data() {
            return [
                { tag: "narrower than a card", width: 60, columns: 1 },
                { tag: "one card wide", width: 200, columns: 1 },
                { tag: "two cards", width: 420, columns: 2 },
                { tag: "very wide", width: 2000, columns: 3 }
            ]
        }
        function test_columns(data) {
            page.width = data.width
            const grid = findChild(page, "itemsGrid")
            verify(grid !== null)
            compare(grid.columns, data.columns)
            verify(grid.cellWidth > 0)
        }
    }
}
