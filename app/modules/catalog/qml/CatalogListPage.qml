import QtQuick
import Nivaro.Core
import Nivaro.Catalog
import Nivaro.UiKit as UI

// One catalog list: search, filter sheet, chips of the applied filter and a grid of cards. The
// five list screens differ in their state holder, texts, card and grid shape.
Item {
    id: root

    property routePage page
    // One of the ten state holders: the five lists and the five section pages.
    required property var cubit
    // The list's own title; a section page shows the title it was opened with, else the
    // section's, else this one.
    property string title: ""
    property string sheetTitle: ""
    // Which items: "courses", "examGroups", "questionGroups", "bookletGroups" or "videos". It
    // chooses the card and the grid's shape.
    property string kind: "courses"
    // "narrow" (at most 3 columns of 180), "wide" (columns of 225) or "cells" (at most 191 each).
    property string columnRule: kind === "bookletGroups" ? "wide" : kind === "videos" ? "cells" : "narrow"
    property real cardAspect: kind === "bookletGroups" ? 388 / 158 : kind === "videos" ? 191 / 227 : 191 / 134
    property real rowSpacing: kind === "videos" ? 8 : 16
    // A component with a `record` property: the card of one item.
    property Component card: kind === "examGroups" ? examGroupCard
                           : kind === "questionGroups" ? questionGroupCard
                           : kind === "bookletGroups" ? bookletGroupCard
                           : kind === "videos" ? videoCard : courseCard
    readonly property var state: root.cubit.state
    readonly property bool filters: root.cubit.hasFilters
    readonly property real gridTop: filters ? 170 : 130
    readonly property string barTitle: {
        if (!root.filters) {
            const given = root.page.extra
            if (typeof given === "string" && given !== "")
                return given
            if (root.cubit.sectionTitle !== "")
                return root.cubit.sectionTitle
        }
        return root.title
    }

    Connections {
        target: root.cubit
        function onFilterApplyFinished(ok) { if (ok) filterSheet.pop(undefined) }
    }
    Component.onCompleted: root.cubit.onInit()

    property int seenSheetToken: 0
    Connections {
        target: root.cubit
        function onStateChanged() {
            if (root.cubit.state.openFilterBtms !== root.seenSheetToken) {
                root.seenSheetToken = root.cubit.state.openFilterBtms
                root.openSheet()
            }
        }
    }

    function openSheet() {
        root.cubit.onFilterBtmsShown()
        filterSheet.show()
    }

    // Body below the bar.
    Item {
        anchors.fill: parent

        Flickable {
            id: grid
            objectName: "statusArea"
            anchors.fill: parent
            topMargin: root.gridTop
            contentHeight: Math.max(height - root.gridTop + 1, bodyLoader.height)
            boundsBehavior: Flickable.DragOverBounds
            visible: !root.state.loading && root.state.pageStatus !== CoursesPageStatus.Filled

            Loader {
                id: bodyLoader
                width: grid.width
                height: grid.height - root.gridTop
                sourceComponent: root.state.pageStatus === CoursesPageStatus.Error ? errorView : emptyView
            }
        }

        UI.RefreshIndicator {
            // Over the grid, which it watches but does not hold: its spinner must not be hidden
            // under the cards. It takes no input, so the cards still get every tap.
            z: 1
            anchors.fill: parent
            edgeOffset: root.gridTop
            scrollView: root.state.pageStatus === CoursesPageStatus.Filled ? cards : grid
            busy: root.state.refreshing
            refreshAction: () => { root.cubit.onRefresh() }
        }

        GridView {
            id: cards
            objectName: "itemsGrid"
            readonly property int columns: root.columnRule === "wide" ? Math.floor(Math.max(width / 225, 1))
                                         : root.columnRule === "cells" ? Math.max(1, Math.ceil(width / 191))
                                         : Math.max(1, Math.floor(Math.min(width / 180, 3)))
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            topMargin: root.gridTop
            bottomMargin: 24
            visible: !root.state.loading && root.state.pageStatus === CoursesPageStatus.Filled
            cellWidth: width / columns
            cellHeight: (cellWidth - 8) / root.cardAspect + root.rowSpacing
            cacheBuffer: 0
            reuseItems: true
            model: root.cubit.items
            delegate: Item {
                id: cell
                required property var record
                width: cards.cellWidth
                height: cards.cellHeight
                Loader {
                    id: cardLoader
                    x: 4
                    width: cell.width - 8
                    height: cell.height - root.rowSpacing
                    sourceComponent: root.card
                }
                Binding {
                    target: cardLoader.item
                    property: "record"
                    value: cell.record
                    when: cardLoader.item !== null
                }
            }
        }

        // Skeleton of the grid.
        Grid {
            id: shimmerGrid
            objectName: "listShimmer"
            visible: root.state.loading
            y: root.gridTop
            x: 12
            columns: cards.columns
            columnSpacing: 8
            rowSpacing: root.rowSpacing
            readonly property real cellW: (root.width - 24 - (columns - 1) * 8) / columns
            Repeater {
                model: cards.columns * 4
                delegate: UI.Shimmer {
                    width: shimmerGrid.cellW
                    height: shimmerGrid.cellW / root.cardAspect
                    box: true
                    boxWidth: width
                    boxHeight: height
                    radius: 8
                }
            }
        }
    }

    Component {
        id: errorView
        Column {
            spacing: 16
            Item { width: 1; height: 60 }
            UI.Text {
                objectName: "errorText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "مشکلی در بارگیری اطلاعات رخ داده!"
                size: TextSize.S16
                weight: TextWeight.Bold
            }
            UI.OutlinedButton {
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
            UI.Text {
                objectName: "emptyText"
                anchors.centerIn: parent
                text: "محتوایی برای نمایش وجود ندارد!"
                size: TextSize.S16
                weight: TextWeight.Bold
            }
        }
    }

    // The bar over the grid.
    Rectangle {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        height: root.gridTop - Math.min(Math.max(cards.contentY + root.gridTop, 0), 60)
        clip: true
        color: Qt.rgba(Theme.primary.color.r, Theme.primary.color.g, Theme.primary.color.b, 0.4)

        Column {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            Item {
                width: parent.width
                height: 32
                UI.IconButton {
                    id: back
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    icon: Localization.isRtl ? "assets/icons/regular/arrow-right.svg" : "assets/icons/regular/arrow-left.svg"
                    accessibleName: "بازگشت"
                    action: () => { AppRouter.pop() }
                }
                UI.Text {
                    anchors.left: back.right
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.barTitle
                    type: TextType.H5
                }
            }
            Row {
                width: parent.width
                spacing: 8
                UI.SearchInput {
                    id: search
                    objectName: "listSearch"
                    width: root.filters ? parent.width - filterButton.width - 8 : parent.width
                    hintText: "جستجو"
                    disabled: root.state.loading
                    opacity: root.state.loading ? 0.5 : 1
                    isSearched: root.state.searched
                    busy: root.state.refreshing
                    onTextChanged: root.cubit.searchText = text
                    searchAction: (text) => { root.cubit.searchText = text; root.cubit.onSearch() }
                }
                UI.IconButton {
                    id: filterButton
                    objectName: "filterButton"
                    visible: root.filters
                    anchors.verticalCenter: search.verticalCenter
                    disabled: root.state.loading
                    icon: "assets/icons/regular/sliders.svg"
                    accessibleName: "فیلتر"
                    action: () => root.openSheet()
                }
            }
            ListView {
                id: chipsRow
                objectName: "chips"
                UI.SidewaysWheel { flickable: chipsRow }
                visible: root.filters
                width: parent.width
                height: 40
                orientation: ListView.Horizontal
                spacing: 8
                model: root.cubit.chips
                delegate: UI.SelectedFilterItem {
                    required property var modelData
                    label: modelData.label
                    value: modelData.value
                }
            }
        }
    }

    Component {
        id: courseCard
        CourseCard {
            property var record
            url: record ? record.logoPicPath : ""
            isFree: record ? record.isFree : false
            discountPercent: record ? record.discountPercent : 0
            objectName: record ? "course:" + record.id : ""
            accessibleName: record ? record.name : ""
            action: () => AppRouter.openNamed("course/:CourseId", { CourseId: record.id })
        }
    }
    Component {
        id: examGroupCard
        ExamGroupCard {
            property var record
            url: record ? record.logoPicPath : ""
            isFree: record ? record.isFree : false
            discountPercent: record ? record.discountPercent : 0
            objectName: record ? "examGroup:" + record.id : ""
            accessibleName: record ? record.name : ""
            action: () => AppRouter.openNamed("exam/:examId", { examId: record.id })
        }
    }
    Component {
        id: questionGroupCard
        QuestionGroupCard {
            property var record
            url: record ? record.logoPicPath : ""
            accessibleName: record ? record.title : ""
            action: () => AppRouter.openNamed("question-group/:QuestionGroupId", { QuestionGroupId: record.sampleQuestionGroupId })
        }
    }
    Component {
        id: bookletGroupCard
        BookeletGroupCard {
            property var record
            url: record ? record.logoPicPath : ""
            accessibleName: record ? record.title : ""
            action: () => AppRouter.openNamed("booklet-group/:BookletGroupId", { BookletGroupId: record.bookletGroupId })
        }
    }
    Component {
        id: videoCard
        VideoCard {
            property var record
            url: record ? record.posterLink : ""
            isVIP: record ? record.isVIP : false
            applicationModal: record ? record.applicationModal : undefined
            modalDialog: videoNotice
            accessibleName: record ? "پخش ویدیو " + record.title : ""
            openAction: () => AppRouter.openNamed("/video/:id", { id: record.trainingVideoId })
        }
    }
    // The notice of a VIP-only video, for students without access.
    ModalDialog { id: videoNotice }

    UI.BottomSheet {
        id: filterSheet
        objectName: "filterSheet"
        title: root.sheetTitle
        draggable: true
        dragExtent: parent ? Math.min(parent.height, 850) : 0

        // The choices scroll; "اعمال" stays at the bottom, reachable however long the lists are.
        Item {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0

            Flickable {
                id: choiceScroller
                objectName: "filterChoices"
                width: parent.width
                height: parent.height - applyButton.height - 12
                contentHeight: choices.height
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: choices
                    width: choiceScroller.width
                    spacing: 12
                    UI.SelectBox {
                        visible: root.cubit.accessTypes.length > 0
                        width: parent.width
                        title: "نمایش براساس نوع"
                        initialExpand: true
                        maxHeight: 120
                        items: root.cubit.accessTypes
                        selectedItems: [root.state.tempFilter.accessType]
                        onChanged: (l) => { if (l.length > 0) root.cubit.onFilterAcessTypeChanged(l[0]) }
                    }
                    UI.SelectBox {
                        width: parent.width
                        title: "نمایش بر اساس پایه تحصیلی"
                        initialExpand: true
                        maxHeight: 200
                        items: root.state.educationalLevels
                        selectedItems: [root.state.tempFilter.selectedLevelId]
                        onChanged: (l) => { if (l.length > 0) root.cubit.onFilterLevelChanged(l[0]) }
                    }
                    UI.SelectBox {
                        visible: root.cubit.hasLessonFilter
                        width: parent.width
                        title: "نمایش بر اساس درس"
                        initialExpand: true
                        maxHeight: 200
                        items: root.state.lessons
                        selectedItems: [root.state.tempFilter.selectedlessonId]
                        onChanged: (l) => { if (l.length > 0) root.cubit.onFilterLessonChanged(l[0]) }
                    }
                }
            }
            UI.Button {
                id: applyButton
                objectName: "applyFilter"
                anchors.bottom: parent.bottom
                width: parent.width
                text: "اعمال"
                loading: root.state.loading
                Accessible.name: text
                action: () => { root.cubit.onFilterApplied() }
            }
        }
    }
}
