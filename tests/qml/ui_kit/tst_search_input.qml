import QtQuick
import QtTest
import Nivaro.Core
import Nivaro.UiKit as UI

TestCase {
    id: root
    name: "SearchInput"
    when: windowShown
    visible: true
    width: 400
    height: 100

    property var searched: []

    Component {
        id: searchComponent
        UI.SearchInput {
            width: 300
            searchAction: (text) => { root.searched.push(text) }
        }
    }

    function init() { root.searched = [] }

    function typeText(box, text) {
        box.field.forceActiveFocus()
        // QtTest types ASCII keys only; other characters arrive as an input method would insert them.
        for (let i = 0; i < text.length; ++i) {
            if (text.charCodeAt(i) < 128)
                keyClick(text[i])
            else
                box.field.insert(box.field.cursorPosition, text[i])
        }
    }

    function test_debounce() {
        const box = createTemporaryObject(searchComponent, root, { debounce: 500 })
        typeText(box, "abc")
        compare(root.searched.length, 0)
        wait(300)
        compare(root.searched.length, 0, "not before the debounce")
        tryCompare(root.searched, "length", 1, 1000)
        compare(root.searched[0], "abc")
        compare(box.lastSearched, "abc")
        wait(700)
        compare(root.searched.length, 1, "searches once")
    }

    function test_two_letters_never_search_by_themselves() {
        const box = createTemporaryObject(searchComponent, root, { debounce: 200 })
        typeText(box, "ab")
        wait(500)
        compare(root.searched.length, 0)
    }

    function test_clearing_data() {
        return [ { tag: "filtered list", isSearched: true, expected: [""] },
                 { tag: "unfiltered list", isSearched: false, expected: [] } ]
    }

    function test_clearing(data) {
        const box = createTemporaryObject(searchComponent, root, { text: "math", isSearched: data.isSearched })
        box.field.clear()
        compare(root.searched, data.expected)
    }

    function test_enter_twice_searches_once() {
        const box = createTemporaryObject(searchComponent, root)
        typeText(box, "phy")
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Return)
        compare(root.searched, ["phy"])
    }

    function test_button_clears_filtered_list() {
        const box = createTemporaryObject(searchComponent, root, { text: "x", isSearched: true })
        mouseClick(findChild(box, "searchButton"))
        compare(box.text, "")
        compare(root.searched, [""])
    }


    // One search at a time, and the newest text wins: a search asked for while one runs goes by
    // itself once that one ends (once, with the text of the last request); the owner hears of it
    // at once, since the running answer is for an older text.
    function test_newest_text_wins_data() {
        return [ { tag: "promise", byPromise: true }, { tag: "busy flag", byPromise: false } ]
    }
    function test_newest_text_wins(data) {
        let release = null
        let box = null
        const queued = []
        box = createTemporaryObject(searchComponent, root, {
            searchAction: (text) => {
                root.searched.push(text)
                if (data.byPromise)
                    return new Promise((resolve) => release = resolve)
                box.busy = true
                release = () => { box.busy = false }
                return undefined
            } })
        box.searchQueued.connect(text => queued.push(text))
        typeText(box, "bio")
        keyClick(Qt.Key_Return)
        verify(box.searching)
        typeText(box, "x")
        keyClick(Qt.Key_Return)
        typeText(box, "y")
        keyClick(Qt.Key_Return)
        compare(root.searched, ["bio"], "no second search while one runs")
        compare(queued, ["biox", "bioxy"])
        release()
        tryCompare(root.searched, "length", 2)
        compare(root.searched[1], "bioxy", "the newest text, without another Enter")
        verify(box.searching)
        release()
        tryCompare(box, "searching", false)
        compare(box.lastSearched, "bioxy")
        wait(50)
        compare(root.searched.length, 2, "nothing more")
    }

    // A box emptied while its search runs asks for the whole list once that search has ended,
    // whether the owner reports the end by a promise or by its busy flag.
    function test_cleared_while_searching_data() {
        return [ { tag: "promise", byPromise: true }, { tag: "busy flag", byPromise: false } ]
    }

    function test_cleared_while_searching(data) {
        let release = null
        let box = null
        box = createTemporaryObject(searchComponent, root, {
            searchAction: (text) => {
                root.searched.push(text)
                if (data.byPromise)
                    return new Promise((resolve) => release = resolve)
                box.busy = true
                release = () => { box.busy = false }
                return undefined
            } })
        typeText(box, "bio")
        keyClick(Qt.Key_Return)
        verify(box.searching)
        box.field.clear()
        compare(root.searched, ["bio"], "one search at a time")
        release()
        tryCompare(root.searched, "length", 2)
        compare(root.searched[1], "")
        verify(box.searching, "the whole list is on its way")
    }

    function test_persian_digits_become_ascii() {
        const box = createTemporaryObject(searchComponent, root)
        typeText(box, "۱۲۳")
        compare(box.text, "123")
    }
}
