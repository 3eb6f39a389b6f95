import QtQuick
import Nivaro.Core
import Nivaro.Catalog
import Nivaro.Favorites
import Nivaro.Groups
import Nivaro.UiKit as UI

// One page of the favorites tab (booklets, questions or videos): its header with the filter
// button, then the skeleton, the error block, the empty text or the marked items.
Item {
    id: root

    required property var cubit
    // 0 booklets, 1 questions, 2 videos.
    required property int kind
    readonly property var state: cubit.state
    readonly property bool loading: state.loading
    readonly property int pageStatus: kind === 0 ? state.favBookletsPageStatus
                                    : kind === 1 ? state.favQuestionsPageStatus : state.favVideosPageStatus
    readonly property var items: kind === 0 ? state.favBooklets : kind === 1 ? state.favQuestions : state.favVideos
    readonly property var busyIds: kind === 0 ? state.favBookletButtonloading
                                 : kind === 1 ? state.favQuestionButtonloading : state.favVideoButtonloading
    readonly property bool retrying: kind === 0 ? state.favBookletRetryloading
                                   : kind === 1 ? state.favQuestionRetryloading : state.favVideoRetryloading
    readonly property Flickable scrollView: kind === 2 ? grid : list
    readonly property real listTop: 90 + 60

    signal filterRequested()

    function refresh() {
        if (kind === 0) cubit.onFavBookletRefresh()
        else if (kind === 1) cubit.onFavQuestionRefresh()
        else cubit.onFavVideoRefresh()
    }
    function retry() {
        if (kind === 0) cubit.onFavBookletRetry()
        else if (kind === 1) cubit.onFavQuestionRetry()
        else cubit.onFavVideoRetry()
    }

    Component {
        id: header
        Item {
            width: root.width
            height: 60
            UI.Text {
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                type: TextType.H3
                text: root.kind === 0 ? "جزوات نشان شده" : root.kind === 1 ? "نمونه سوالات نشان شده" : "ویدیوهای نشان شده"
            }
            UI.IconButton {
                objectName: "filterButton"
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                shape: IconButtonShape.Square
                size: 45
                disabled: root.loading
                icon: "assets/icons/regular/sliders.svg"
                accessibleName: "فیلتر"
                action: () => root.filterRequested()
            }
        }
    }

    ListView {
        id: list
        objectName: "favoritesList"
        visible: root.kind !== 2
        anchors.fill: parent
        topMargin: 90
        bottomMargin: 100
        spacing: 8
        boundsBehavior: Flickable.DragOverBounds
        header: header
        model: !root.loading && root.pageStatus === FavoritesPageStatus.Filled && root.kind !== 2 ? root.items : []
        delegate: Loader {
            id: row
            required property var modelData
            x: 20
            width: list.width - 40
            sourceComponent: root.kind === 0 ? bookletCard : questionCard
            onLoaded: item.record = Qt.binding(() => row.modelData)
        }
    }

    GridView {
        id: grid
        objectName: "favoritesGrid"
        readonly property int columns: root.cubit.videoColumns(width)
        visible: root.kind === 2
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        topMargin: 90
        bottomMargin: 100
        boundsBehavior: Flickable.DragOverBounds
        header: header
        cellWidth: width / columns
        cellHeight: (cellWidth - 8) * 227 / 191 + 16
        model: !root.loading && root.pageStatus === FavoritesPageStatus.Filled && root.kind === 2 ? root.items : []
        delegate: Item {
            id: cell
            required property var modelData
            width: grid.cellWidth
            height: grid.cellHeight
            FavVideoCard {
                x: 4
                width: cell.width - 8
                height: cell.height - 16
                record: cell.modelData
                busy: root.busyIds.indexOf(cell.modelData.trainingVideoId) >= 0
                modalDialog: videoNotice
                deleteAction: id => root.cubit.onDeleteFavVideoTapped(id)
                addAction: id => root.cubit.onAddFavVideoTapped(id)
            }
        }
    }

    UI.RefreshIndicator {
        z: 1
        anchors.fill: parent
        edgeOffset: 65
        scrollView: root.scrollView
        refreshAction: () => root.refresh()
    }

    // Skeleton rows or cells.
    Column {
        objectName: "favoritesShimmer"
        visible: root.loading
        x: 20
        y: root.listTop
        width: root.width - 40
        spacing: 8
        Repeater {
            model: root.kind === 2 ? 0 : 20
            delegate: UI.Shimmer {
                width: parent ? parent.width : 0
                height: 90
                box: true
                boxWidth: width
                boxHeight: height
                radius: 12
            }
        }
        Grid {
            visible: root.kind === 2
            columns: grid.columns
            spacing: 8
            Repeater {
                model: root.kind === 2 ? 20 : 0
                delegate: UI.Shimmer {
                    width: (root.width - 40 - (grid.columns - 1) * 8) / grid.columns
                    height: width * 227 / 191
                    box: true
                    boxWidth: width
                    boxHeight: height
                    radius: 8
                }
            }
        }
    }

    Column {
        objectName: "errorBlock"
        visible: !root.loading && root.pageStatus === FavoritesPageStatus.Error
        y: root.listTop + 40
        width: root.width
        spacing: 16
        UI.Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, parent.width - 40)
            text: "مشکلی در بارگیری اطلاعات وجود دارد!"
            weight: TextWeight.Bold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
        }
        UI.OutlinedButton {
            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160
            text: "تلاش مجدد"
            loading: root.retrying
            Accessible.name: text
            action: () => root.retry()
        }
    }
    UI.Text {
        objectName: "emptyText"
        visible: !root.loading && root.pageStatus === FavoritesPageStatus.Empty
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.height / 4 + root.listTop / 2
        weight: TextWeight.Bold
        text: root.kind === 0 ? "هیچ جزوات نشان شده وجود ندارد!"
              : root.kind === 1 ? "هیچ نمونه سوالات نشان شده وجود ندارد!" : "هیچ ویدیو نشان شده وجود ندارد!"
    }

    ModalDialog { id: videoNotice }
    ModalDialog { id: fileNotice }
    Component {
        id: bookletCard
        BookletCard {
            busy: record ? root.busyIds.indexOf(record.bookletId) >= 0 : false
            modalDialog: fileNotice
            addAction: id => root.cubit.onAddFavBookletTapped(id)
            deleteAction: id => root.cubit.onDeleteFavBookletTapped(id)
        }
    }
    Component {
        id: questionCard
        QuestionCard {
            busy: record ? root.busyIds.indexOf(record.sampleQuestionId) >= 0 : false
            modalDialog: fileNotice
            addAction: id => root.cubit.onAddFavQuestionTapped(id)
            deleteAction: id => root.cubit.onDeleteFavQuestionTapped(id)
        }
    }
}
