pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import Nivaro.Core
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

    onSelectedTabChanged: centreSelected()

    function centreSelected() {
        const from = tabRow.contentX
        tabRow.positionViewAtIndex(root.selectedTab, QQ.ListView.Center)
        const to = tabRow.contentX
        tabRow.contentX = from
        centre.from = from
        centre.to = to
        centre.restart()
    }

    QQ.ListView {
        id: tabRow
        objectName: "tabRow"
        width: parent.width
        height: 47
        orientation: QQ.ListView.Horizontal
        spacing: 8
        leftMargin: 16
        rightMargin: 16
        clip: true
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
        }
    }
}
