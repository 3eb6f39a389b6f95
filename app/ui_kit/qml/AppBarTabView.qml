pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// Full-size pages under a frosted app bar whose title is the tab strip. Each tab names the list
// of its page (`scrollView`), so the bar turns frosted as soon as the visible list is scrolled.
QQ.Item {
    id: root

    // A list of {title, page: Component}. A page exposes its list as `scrollView` (a Flickable).
    property var tabs: []
    property var tabBarColor: undefined
    readonly property QQ.ListView controller: pageView
    readonly property int selectedTabIndex: pageView.width > 0 ? Math.round((pageView.contentX - pageView.originX) / pageView.width) : 0
    readonly property UI.AppBar appBar: bar

    function animateTo(index) {
        scroller.to = index * pageView.width
        scroller.restart()
    }
    function scrollViewOf(index) {
        const page = pageView.itemAtIndex(index)
        const loaded = page ? Reflect.get(page, "loaded") : null
        return loaded && loaded.scrollView ? loaded.scrollView : null
    }

    QQ.ListView {
        id: pageView
        objectName: "pageView"
        anchors.fill: parent
        orientation: QQ.ListView.Horizontal
        // Pages keep one order in both languages; only the tabs follow the text direction.
        QQ.LayoutMirroring.enabled: false
        snapMode: QQ.ListView.SnapOneItem
        // A resize keeps the page that was showing.
        onWidthChanged: if (width > 0) positionViewAtIndex(currentIndex, QQ.ListView.Beginning)
        onMovementEnded: currentIndex = Math.round((contentX - originX) / Math.max(1, width))
        boundsBehavior: QQ.Flickable.StopAtBounds
        clip: true
        model: root.tabs.length
        delegate: QQ.Item {
            id: page
            required property int index
            readonly property var loaded: loader.item
            width: pageView.width
            height: pageView.height
            QQ.Loader {
                id: loader
                anchors.fill: parent
                sourceComponent: root.tabs[page.index].page
            }
        }
        QQ.NumberAnimation {
            id: scroller
            target: pageView
            property: "contentX"
            duration: 500
            easing.type: QQ.Easing.InOutCubic
            onFinished: pageView.currentIndex = Math.round((pageView.contentX - pageView.originX) / Math.max(1, pageView.width))
        }
    }

    UI.AppBar {
        id: bar
        width: parent.width
        frosted: true
        padding: [20, 16, 20, 16]
        // Reading the page count keeps the binding fresh as the view creates its pages.
        scrollController: pageView.contentItem.children.length >= 0 ? root.scrollViewOf(root.selectedTabIndex) : null
        title: QQ.Rectangle {
            objectName: "tabStrip"
            height: 47
            radius: 8
            implicitHeight: 47
            color: root.tabBarColor !== undefined ? root.tabBarColor : "transparent"
            QQ.Row {
                id: tabRow
                anchors.fill: parent
                spacing: 6
                QQ.Repeater {
                    model: root.tabs
                    delegate: UI.Inkwell {
                    id: tabItem
                        required property var modelData
                        required property int index
                        readonly property bool selected: root.selectedTabIndex === index
                        objectName: "tab" + index
                        width: (tabRow.width - (root.tabs.length - 1) * 6) / Math.max(1, root.tabs.length)
                        height: 50
                        anchors.verticalCenter: parent.verticalCenter
                        radius: 8
                        color: selected ? Theme.primary.color : (root.tabBarColor === undefined ? "#E1E1E1" : "transparent")
                        hoverColor: UiKitStyle.alpha(Theme.primary.color, 0.1)
                        focusColor: UiKitStyle.alpha(Theme.primary.color, 0.1)
                        splashColor: UiKitStyle.alpha(Theme.primary.color, 0.2)
                        highlightColor: UiKitStyle.alpha(Theme.primary.color, 0.3)
                        accessibleName: modelData.title
                        onTapped: root.animateTo(index)
                        UI.Text {
                            anchors.centerIn: parent
                            text: tabItem.modelData.title
                            type: TextType.CaptionMd
                            color: tabItem.selected ? "#FDFDFD" : "#909090"
                        }
                    }
                }
            }
        }
    }
}
