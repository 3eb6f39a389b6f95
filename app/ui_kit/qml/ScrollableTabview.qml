pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// A scrolling row of tabs over a page view; the selected tab is brought to the middle of the row
// whenever the page changes.
QQ.Item {
    id: root

    property var tabs: []
    property list<QQ.Component> pages
    property color tabActiveBackground: UiKitStyle.alpha(Theme.secondary.color, 0.35)
    property color tabActiveForeground: Theme.secondary.color
    readonly property QQ.ListView controller: pageView
    readonly property int selectedTab: pageView.width > 0 ? Math.round((pageView.contentX - pageView.originX) / pageView.width) : 0

    onSelectedTabChanged: centreSelected(true)

    function centreSelected(animated) {
        centre.stop()
        const it = tabRow.itemAtIndex(root.selectedTab)
        if (!it)
            return
        const from = tabRow.contentX
        const middle = it.mapToItem(tabRow.contentItem, it.width / 2, 0).x - tabRow.width / 2
        const to = Math.max(0, Math.min(middle, tabRow.contentWidth - tabRow.width))
        if (!animated) {
            tabRow.contentX = to
            return
        }
        centre.from = from
        centre.to = to
        centre.restart()
    }

    QQ.Flickable {
        id: tabRow
        objectName: "tabRow"
        width: parent.width
        height: 47
        clip: true
        flickableDirection: QQ.Flickable.HorizontalFlick
        contentWidth: Math.max(tabStrip.width + 32, width)
        contentHeight: height
        // A resize shows the selected tab again, without animation.
        onWidthChanged: root.centreSelected(false)
        onContentWidthChanged: root.centreSelected(false)

        function itemAtIndex(i) { return tabRepeater.itemAt(i) }

        UI.SidewaysWheel { flickable: tabRow }

        QQ.Row {
            id: tabStrip
            // From the start side: the right edge in right-to-left layout.
            x: Localization.isRtl ? Math.max(16, tabRow.width - width - 16) : 16
            spacing: 8
            QQ.Repeater {
                id: tabRepeater
                model: root.tabs
                delegate: UI.Inkwell {
                    id: tabItem
                    required property string modelData
                    required property int index
                    readonly property bool selected: root.selectedTab === index
                    width: label.implicitWidth + 32
                    height: 47
                    radius: 16
                    color: selected ? root.tabActiveBackground : "#F9F9F9"
                    accessibleName: modelData
                    onTapped: {
                        scroller.to = index * pageView.width
                        scroller.restart()
                    }
                    UI.Text {
                        id: label
                        anchors.centerIn: parent
                        text: tabItem.modelData
                        size: TextSize.S14
                        weight: TextWeight.Medium
                        color: tabItem.selected ? root.tabActiveForeground : "#0C0C0C"
                    }
                }
            }
        }
        QQ.NumberAnimation {
            id: centre
            target: tabRow
            property: "contentX"
            duration: 100
        }
    }

    QQ.ListView {
        id: pageView
        anchors.top: tabRow.bottom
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
        model: root.pages.length
        delegate: QQ.Loader {
            required property int index
            width: pageView.width
            height: pageView.height
            sourceComponent: root.pages[index]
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
