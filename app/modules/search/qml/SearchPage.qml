import QtQuick
import Nivaro.Core
import Nivaro.Catalog
import Nivaro.Search
import Nivaro.UiKit as UI

// Everything searched at once: five sections of hits in one virtualised list under a frosted bar
// with the search box and the filter.
Item {
    id: root
    objectName: "searchPage"

    property routePage page
    readonly property alias cubit: searchCubit
    readonly property var state: searchCubit.state
    readonly property real listTop: 130

    SearchCubit {
        id: searchCubit
        Component.onCompleted: {
            const given = root.page.query.search
            onInit(typeof given === "string" ? given : "")
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ListView {
        id: list
        objectName: "searchResults"
        visible: root.state.searchPageStatus !== SearchPageStatus.Error
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        topMargin: root.listTop
        bottomMargin: 20
        boundsBehavior: Flickable.DragOverBounds
        reuseItems: true
        model: searchCubit.sections
        delegate: Item {
            id: row
            required property int index
            required property int rowKind
            required property int section
            required property string title
            required property int count
            required property bool expanded
            required property bool loading
            required property var hit
            required property int hitId
            required property int itemType
            required property string levelName
            required property bool isVIP
            required property var price
            width: list.width
            // Sections are 30 apart; rows inside one are 8 apart.
            height: (rowKind === SearchResultModel.Header ? 56 + (section > 0 ? 30 : 0)
                     : rowKind === SearchResultModel.Hit ? 81
                     : rowKind === SearchResultModel.Empty ? 81 : 78)

            // Only the face of this row's kind is made: a row of 2,000 hits makes one card, not
            // four faces with three hidden.
            Loader {
                active: row.rowKind === SearchResultModel.Header
                anchors.bottom: parent.bottom
                width: parent.width
                sourceComponent: SearchSection {
                    title: row.title
                    count: row.count
                    expanded: row.expanded
                    loading: row.loading
                    onToggled: searchCubit.sections.toggle(row.section)
                }
            }
            Loader {
                active: row.rowKind === SearchResultModel.Hit
                y: 8
                width: parent.width
                sourceComponent: SearchSectionCard {
                    hitId: row.hitId
                    itemType: row.itemType
                    title: row.title
                    levelName: row.levelName
                    isVIP: row.isVIP
                    price: row.price
                    applicationModal: row.hit ? row.hit.applicationModal : undefined
                    modalDialog: notice
                }
            }
            Loader {
                active: row.rowKind === SearchResultModel.Empty
                y: 8
                width: parent.width
                height: 73
                sourceComponent: Item {
                    UI.Text {
                        anchors.centerIn: parent
                        text: "موردی یافت نشد!"
                        type: TextType.CaptionLg
                        color: Theme.outlineMedium
                    }
                }
            }
            Loader {
                active: row.rowKind === SearchResultModel.Skeleton
                y: 8
                width: parent.width
                height: 70
                sourceComponent: UI.Shimmer {
                    box: true
                    boxWidth: width
                    boxHeight: height
                    radius: 16
                }
            }
        }
    }

    UI.RefreshIndicator {
        z: 1
        anchors.fill: parent
        edgeOffset: 112
        scrollView: list
        refreshAction: () => { searchCubit.onRefresh() }
    }

    Column {
        objectName: "errorBlock"
        visible: root.state.searchPageStatus === SearchPageStatus.Error
        y: root.listTop + 40
        width: root.width
        spacing: 16
        UI.Text {
            objectName: "errorText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "مشکلی در بارگیری اطلاعات رخ داده!"
            weight: TextWeight.Bold
        }
        UI.OutlinedButton {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160
            text: "تلاش مجدد"
            Accessible.name: text
            action: () => { searchCubit.onRetry() }
        }
    }

    UI.AppBar {
        id: bar
        z: 2
        width: parent.width
        frosted: true
        scrollController: list
        leading: UI.IconButton {
            shape: IconButtonShape.Square
            size: 45
            icon: Localization.isRtl ? "assets/icons/regular/arrow-right.svg" : "assets/icons/regular/arrow-left.svg"
            accessibleName: "بازگشت"
            action: () => { AppRouter.pop() }
        }
        title: UI.Text {
            text: "جستجو"
            type: TextType.BodyMd
        }
        bottomItem: Row {
            width: bar.width - 32
            height: 50
            spacing: 8
            UI.SearchInput {
                id: search
                objectName: "searchBox"
                width: parent.width - 45 - 8
                hintText: "جستجو"
                text: searchCubit.searchText
                isSearched: root.state.searched
                busy: root.state.loading
                // Searches on Enter and on the clear button only, not while typing.
                searchAction: text => { searchCubit.searchText = text; searchCubit.onSearched() }
                // The running search's answer is for an older text: it is dropped.
                onSearchQueued: text => { searchCubit.searchText = text }
            }
            UI.IconButton {
                objectName: "filterButton"
                anchors.verticalCenter: search.verticalCenter
                shape: IconButtonShape.Square
                size: 45
                icon: "assets/icons/regular/sliders.svg"
                accessibleName: "فیلتر"
                action: () => { filterSheet.openFilter() }
            }
        }
    }

    ModalDialog { id: notice }
    SearchFilterBottomSheet {
        id: filterSheet
        cubit: searchCubit
    }
}
