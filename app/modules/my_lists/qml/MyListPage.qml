import QtQuick
import Nivaro.Core
import Nivaro.Catalog
import Nivaro.MyLists
import Nivaro.UiKit as UI

// One list of the student's own content: a bar with the title, the header "انتخاب دوره" and a
// grid of picture cards without badges. The five lists differ in their state holder, title, card
// and where a card leads.
Item {
    id: root

    property routePage page
    // One of the five state holders.
    required property var cubit
    property string title: ""
    // "courses" or "examGroups": the card and the accessible name of each item.
    property string kind: "courses"
    // Called with the tapped record.
    property var openAction: null
    readonly property var state: root.cubit.state
    readonly property real listTop: 75
    readonly property real headerHeight: 40

    Component.onCompleted: root.cubit.onInit()

    UI.RefreshIndicator {
        z: 1
        anchors.fill: parent
        edgeOffset: root.listTop
        scrollView: cards
        busy: root.state.refreshing
        refreshAction: () => { root.cubit.onRefresh() }
    }

    GridView {
        id: cards
        objectName: "itemsGrid"
        // Never fewer than one column, however narrow the window.
        readonly property int columns: Math.max(1, Math.floor(Math.min(width / 180, 3)))
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        topMargin: root.listTop
        bottomMargin: 24
        boundsBehavior: Flickable.DragOverBounds
        cellWidth: width / columns
        cellHeight: (cellWidth - 8) * 134 / 191 + 16
        model: !root.state.loading && root.state.pageStatus === MyListPageSatus.Filled ? root.cubit.items : null
        keyNavigationEnabled: true
        activeFocusOnTab: false

        header: Item {
            width: cards.width
            height: root.headerHeight + (root.state.loading || root.state.pageStatus !== MyListPageSatus.Filled
                                         ? statusBody.height : 0)
            UI.Text {
                objectName: "listHeader"
                x: 4
                width: parent.width - 8
                height: root.headerHeight
                verticalAlignment: Text.AlignVCenter
                text: "انتخاب دوره"
                type: TextType.H5
            }
            Loader {
                id: statusBody
                y: root.headerHeight
                width: parent.width
                sourceComponent: root.state.loading ? shimmer
                               : root.state.pageStatus === MyListPageSatus.Error ? errorView
                               : root.state.pageStatus === MyListPageSatus.Empty ? emptyView : null
            }
        }

        delegate: Item {
            id: cell
            required property var record
            required property int index
            width: cards.cellWidth
            height: cards.cellHeight

            function open() {
                if (typeof root.openAction === "function")
                    root.openAction(cell.record)
            }

            CourseCard {
                id: card
                x: 4
                width: cell.width - 8
                height: cell.height - 16
                // No badges in the student's own lists.
                isFree: false
                discountPercent: 0
                url: cell.record.logoPicPath
                objectName: (root.kind === "examGroups" ? "examGroup:" : "course:") + cell.record.id
                // The card takes Tab, Enter and Space itself.
                accessibleName: cell.record.name
                action: () => cell.open()
            }
        }
    }

    Component {
        id: shimmer
        MyListShimmer {
            columns: cards.columns
            width: cards.width
        }
    }
    Component {
        id: errorView
        Column {
            objectName: "errorView"
            topPadding: 60
            spacing: 16
            UI.Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "مشکلی در بارگیری اطلاعات رخ داده!"
                size: TextSize.S16
                weight: TextWeight.Bold
            }
            UI.OutlinedButton {
                objectName: "retryButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 160
                text: "تلاش مجدد"
                Accessible.name: text
                action: () => { root.cubit.onRetry() }
            }
        }
    }
    Component {
        id: emptyView
        Item {
            objectName: "emptyView"
            implicitHeight: 200
            UI.Text {
                objectName: "emptyText"
                anchors.centerIn: parent
                text: "محتوایی برای نمایش وجود ندارد!"
                size: TextSize.S16
                weight: TextWeight.Bold
            }
        }
    }

    // The bar over the list; it folds to the back button and title as the list scrolls.
    Rectangle {
        id: bar
        objectName: "myListBar"
        readonly property real scrolled: Math.min(Math.max(cards.contentY + root.listTop, 0), 12)
        anchors.left: parent.left
        anchors.right: parent.right
        height: 68 - bar.scrolled
        color: Theme.background
        z: 2

        UI.IconButton {
            id: back
            objectName: "backButton"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            icon: Localization.isRtl ? "assets/icons/regular/arrow-right.svg" : "assets/icons/regular/arrow-left.svg"
            accessibleName: "بازگشت"
            action: () => { AppRouter.pop() }
        }
        UI.Text {
            objectName: "listTitle"
            anchors.left: back.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            type: TextType.H5
        }
    }
}
