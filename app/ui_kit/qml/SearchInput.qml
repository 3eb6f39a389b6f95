import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// The search box: Enter or the button searches, an optional debounce searches while typing, and
// clearing the text of a filtered list searches at once with the empty text. A search asked for
// while one runs goes when that one ends (searchQueued tells the owner at once).
QQ.Rectangle {
    id: root

    // The list under the box is currently filtered by the text in it.
    property bool isSearched: false
    property bool disabled: false
    property string hintText: ""
    property alias text: field.text
    // The search action; when it returns a promise the box waits for it, otherwise for `busy`.
    property var searchAction: null
    // The owner's own flag for a search on its way (a state holder's `refreshing`).
    property bool busy: false
    // The text of the search that waits for `busy` to clear.
    property var waitingFor: undefined
    // Debounce in milliseconds; 0 searches only on Enter or the button.
    property int debounce: 0
    readonly property bool searching: searchState.searching
    readonly property bool textIsEmpty: searchState.textIsEmpty
    readonly property string lastSearched: searchState.lastSearched
    readonly property QQC2.TextField field: field

    signal searchFailed(var error)
    // The newest text, waiting for the running search to end; that search's answer is stale.
    signal searchQueued(string text)

    implicitWidth: 320
    implicitHeight: 36
    height: 36
    radius: 8
    color: Theme.surface
    opacity: disabled ? 0.7 : 1

    SearchState {
        id: searchState
        isSearched: root.isSearched
        debounce: root.debounce
        onSearchRequested: (text) => root.runSearch(text)
        onSearchQueued: (text) => root.searchQueued(text)
    }

    function runSearch(text) {
        let result
        try {
            result = typeof root.searchAction === "function" ? root.searchAction.call(null, text) : undefined
        } catch (e) {
            searchState.searchFinished(text)
            root.searchFailed(e)
            return
        }
        if (result && typeof result.then === "function")
            result.then(() => searchState.searchFinished(text), (e) => { searchState.searchFinished(text); root.searchFailed(e) })
        else if (root.busy)
            root.waitingFor = text
        else
            searchState.searchFinished(text)
    }

    onBusyChanged: {
        if (!root.busy && root.waitingFor !== undefined) {
            const text = root.waitingFor
            root.waitingFor = undefined
            searchState.searchFinished(text)
        }
    }

    function buttonTapped() {
        if (root.disabled)
            return
        if (root.isSearched)
            field.clear()
        else
            searchState.search()
    }

    QQ.Row {
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        // From the start side: the application mirrors the whole tree in Persian, which turns
        // this row around (a right-to-left direction here would be turned back).
        layoutDirection: Qt.LeftToRight
        spacing: 6

        UI.Inkwell {
            objectName: "searchButton"
            width: 24
            height: 24
            radius: 12
            anchors.verticalCenter: parent.verticalCenter
            color: "transparent"
            accessibleName: root.isSearched ? (Localization.code === "fa" ? "پاک کردن جستجو" : "Clear search") : (Localization.code === "fa" ? "جستجو" : "Search")
            onTapped: root.buttonTapped()

            UI.Loading {
                anchors.centerIn: parent
                visible: searchState.searching
                small: true
                color: Theme.outlineBold
            }
            UI.Icon {
                anchors.centerIn: parent
                visible: !searchState.searching
                iconSize: 18
                source: UiKitStyle.tint(Theme.outlineBold, root.isSearched ? "assets/icons/regular/x.svg" : "assets/icons/regular/magnifying-glass.svg")
            }
        }

        QQC2.TextField {
            id: field
            objectName: "field"
            property string lastText: ""
            width: parent.width - 30
            height: root.height
            background: null
            padding: 0
            readOnly: root.disabled
            verticalAlignment: QQ.TextInput.AlignVCenter
            placeholderText: root.hintText
            placeholderTextColor: Theme.outlineMedium
            color: "#0C0C0C"
            font.family: Localization.fontFamily
            font.pixelSize: 16
            selectByMouse: true
            QQ.Accessible.name: root.hintText !== "" ? root.hintText : (Localization.code === "fa" ? "جستجو" : "Search")
            onTextChanged: {
                if (activeFocus) {
                    const t = Formatter.filter("digits", lastText, text)
                    if (t !== text) {
                        text = t
                        return
                    }
                }
                lastText = text
                searchState.setText(text)
            }
            onAccepted: searchState.search()
        }
    }
    UI.FocusRing { focused: field.activeFocus }
}
