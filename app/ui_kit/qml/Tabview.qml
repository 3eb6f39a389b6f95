pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// Segmented tabs over a swipeable page view. The selected tab follows the pages: it is the
// current page rounded to the nearest whole page, so a half-way swipe already moves it.
QQ.Item {
    id: root

    property var tabs: []
    // One component per tab.
    property list<QQ.Component> pages
    property var tabBarColor: undefined
    property real pagePadding: 0
    property int initialPage: 0
    readonly property QQ.ListView controller: pageView
    readonly property int selectedTab: pageView.width > 0 ? Math.round((pageView.contentX - pageView.originX) / pageView.width) : initialPage

    function animateTo(index) {
        scroller.to = index * pageView.width
        scroller.restart()
    }

    QQ.Rectangle {
        id: strip
        objectName: "tabStrip"
        width: parent.width
        height: 47
        radius: 8
        color: root.tabBarColor !== undefined ? root.tabBarColor : "transparent"

        QQ.Row {
            anchors.fill: parent
            anchors.margins: 1
            spacing: 6
            QQ.Repeater {
                model: root.tabs
                delegate: UI.Inkwell {
                    id: tabItem
                    required property string modelData
                    required property int index
                    readonly property bool selected: root.selectedTab === index
                    objectName: "tab" + index
                    width: (strip.width - 2 - (root.tabs.length - 1) * 6) / Math.max(1, root.tabs.length)
                    height: 45
                    radius: 8
                    color: selected ? Theme.primary.color : (root.tabBarColor === undefined ? "#E1E1E1" : "transparent")
                    hoverColor: UiKitStyle.alpha(Theme.primary.color, 0.1)
                    focusColor: UiKitStyle.alpha(Theme.primary.color, 0.1)
                    splashColor: UiKitStyle.alpha(Theme.primary.color, 0.2)
                    highlightColor: UiKitStyle.alpha(Theme.primary.color, 0.3)
                    accessibleName: modelData
                    onTapped: root.animateTo(index)
                    UI.Text {
                        anchors.fill: parent
                        anchors.margins: 4
                        horizontalAlignment: QQ.Text.AlignHCenter
                        verticalAlignment: QQ.Text.AlignVCenter
                        text: tabItem.modelData
                        size: TextSize.S12
                        autoSize: true
                        maximumLineCount: 2
                        color: tabItem.selected ? "#FDFDFD" : "#909090"
                    }
                }
            }
        }
    }

    QQ.ListView {
        id: pageView
        objectName: "pageView"
        anchors.top: strip.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        orientation: QQ.ListView.Horizontal
        // Pages keep one order in both languages; only the tabs follow the text direction.
        QQ.LayoutMirroring.enabled: false
        snapMode: QQ.ListView.SnapOneItem
        // A resize keeps the page that was showing.
        onWidthChanged: if (width > 0) positionViewAtIndex(currentIndex, QQ.ListView.Beginning)
        onMovementEnded: currentIndex = Math.round((contentX - originX) / Math.max(1, width))
        boundsBehavior: QQ.Flickable.StopAtBounds
        clip: true
        currentIndex: root.initialPage
        model: root.pages.length
        delegate: QQ.Item {
            id: page
            required property int index
            width: pageView.width
            height: pageView.height
            QQ.Loader {
                anchors.fill: parent
                anchors.leftMargin: root.pagePadding
                anchors.rightMargin: root.pagePadding
                sourceComponent: root.pages[page.index]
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
}
