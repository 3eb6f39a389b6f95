import QtQuick
import Nivaro.Core
import Nivaro.Catalog
import Nivaro.Groups
import Nivaro.UiKit as UI

// A booklet group or a sample-question group: the group card, its files behind the VIP filter,
// and similar groups, in one pull-to-refresh column under a transparent bar.
Item {
    id: root

    property routePage page
    // "booklet" or "question".
    required property string kind
    required property var cubit
    readonly property bool booklet: kind === "booklet"
    readonly property var state: cubit.state
    readonly property var group: booklet ? state.bookletGroup : state.questionGroup
    readonly property var files: booklet ? state.fillteredBooklets : state.fillteredQuestions
    readonly property var similar: group ? (booklet ? group.similarBookletGroups : group.similarSampleQuestionGroups) : []
    readonly property int pageStatus: booklet ? state.bookletGroupPageStatus : state.questionGroupPageStatus
    readonly property int accessType: booklet ? state.selectedBookletAccessType : state.selectedQuestionAccessType
    readonly property bool signedIn: ContextExtentions.appCubit ? ContextExtentions.appCubit.signedIn : false

    function addFavorite(id) {
        if (root.booklet)
            root.cubit.onAddFavorBookletTapped(id)
        else
            root.cubit.onAddFavorQuestionTapped(id)
    }
    function deleteFavorite(id) {
        if (root.booklet)
            root.cubit.onDeleteFavorBookletTapped(id)
        else
            root.cubit.onDeleteFavorQuestionTapped(id)
    }
    function setAccessType(value) {
        if (root.booklet)
            root.cubit.onBookletFilterAcessTypeChanged(value)
        else
            root.cubit.onQuestionFilterAcessTypeChanged(value)
    }

    Component.onCompleted: root.cubit.onInit()
    // Favorites and access follow a sign-in made elsewhere.
    onSignedInChanged: root.cubit.onRefresh()

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Flickable {
        id: scroller
        objectName: "groupScroll"
        anchors.fill: parent
        topMargin: 64
        contentHeight: body.height + 40
        boundsBehavior: Flickable.DragOverBounds

        Column {
            id: body
            x: 20
            width: scroller.width - 40
            spacing: 16

            Loader {
                width: parent.width
                active: root.state.loading
                visible: active
                sourceComponent: root.booklet ? bookletShimmer : questionShimmer
            }

            // The group card; a failed reload keeps the last one.
            UI.Card {
                objectName: "groupCard"
                visible: !root.state.loading && !!root.group
                width: parent.width
                height: groupColumn.height + 24
                borderRadius: 16
                color: Theme.surface
                Column {
                    id: groupColumn
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8
                    UI.Card {
                        readonly property real w: Math.min(parent.width, 600)
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: w
                        height: w / 3.2
                        borderRadius: 12
                        clipContent: true
                        color: Theme.outlineLight
                        UI.NetworkImage {
                            anchors.fill: parent
                            url: root.group ? root.group.bannerPicPath : ""
                        }
                    }
                    UI.Text {
                        objectName: "groupTitle"
                        width: parent.width
                        text: root.group ? root.group.title : ""
                        type: TextType.H5
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                    }
                    UI.Text {
                        text: "پایه " + (root.group ? root.group.levelName : "")
                        type: TextType.CaptionLg
                        color: Theme.outlineBold
                    }
                    UI.Text {
                        objectName: "fileCount"
                        text: root.state.fileCount + (root.booklet ? " جزوه" : " نمونه سوال")
                        type: TextType.CaptionLg
                        color: Theme.primary.color
                    }
                }
            }

            UI.Text {
                visible: !root.state.loading
                text: root.booklet ? "جزوات" : "نمونه سوال ها"
                type: TextType.H5
            }

            // Error, empty, or the files.
            Column {
                objectName: "errorBlock"
                visible: !root.state.loading && root.pageStatus === BookletGroupPageStatus.Error
                width: parent.width
                spacing: 12
                UI.Text {
                    objectName: "errorText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "مشکلی در بارگیری وجود دارد!"
                    weight: TextWeight.Bold
                    size: TextSize.S16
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
            UI.Text {
                objectName: "emptyText"
                visible: !root.state.loading && (root.pageStatus === BookletGroupPageStatus.Empty
                                                 || (root.pageStatus === BookletGroupPageStatus.Filled && root.files.length === 0))
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                weight: TextWeight.Bold
                text: root.pageStatus === BookletGroupPageStatus.Empty
                      ? (root.booklet ? "هیچ جزوه ای وجود ندارد!" : "هیچ نمونه سوالی وجود ندارد!")
                      : (root.booklet ? "هیچ جزوه ای با دسته بندی " : "هیچ نمو نه سوالی با دسته بندی ")
                        + root.cubit.accessTypeLabel + " وجود ندارد!"
            }
            Column {
                objectName: "fileList"
                visible: !root.state.loading && root.pageStatus === BookletGroupPageStatus.Filled
                width: parent.width
                spacing: 8
                Repeater {
                    model: root.files
                    delegate: Loader {
                        id: fileLoader
                        required property var modelData
                        width: parent ? parent.width : 0
                        sourceComponent: root.booklet ? bookletCard : questionCard
                        onLoaded: item.record = Qt.binding(() => fileLoader.modelData)
                    }
                }
            }

            // Similar groups.
            UI.Text {
                visible: !root.state.loading && root.similar.length > 0
                text: root.booklet ? "جزوات مشابه" : "نمونه سوالات مشابه"
                type: TextType.H5
            }
            ListView {
                id: similarRow
                objectName: "similarGroups"
                UI.SidewaysWheel { flickable: similarRow }
                visible: !root.state.loading && root.similar.length > 0
                width: parent.width
                height: root.booklet ? 158 : 134
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                model: root.similar
                delegate: Loader {
                    id: similarLoader
                    required property var modelData
                    height: ListView.view ? ListView.view.height : 0
                    width: root.booklet ? height * 388 / 158 : height * 191 / 134
                    sourceComponent: root.booklet ? bookletGroupCard : questionGroupCard
                    onLoaded: item.record = Qt.binding(() => similarLoader.modelData)
                }
            }
        }
    }

    UI.RefreshIndicator {
        z: 1
        anchors.fill: parent
        edgeOffset: 64
        scrollView: scroller
        refreshAction: () => { root.cubit.onRefresh() }
    }

    // The transparent bar: back and the filter.
    Item {
        z: 2
        anchors.left: parent.left
        anchors.right: parent.right
        height: 64
        UI.IconButton {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            shape: IconButtonShape.Square
            size: 45
            icon: Localization.isRtl ? "assets/icons/regular/arrow-right.svg" : "assets/icons/regular/arrow-left.svg"
            accessibleName: "بازگشت"
            action: () => { AppRouter.pop() }
        }
        UI.IconButton {
            objectName: "filterButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            shape: IconButtonShape.Square
            size: 45
            icon: "assets/icons/regular/sliders.svg"
            accessibleName: "فیلتر"
            action: () => { filterSheet.show() }
        }
    }

    ModalDialog { id: fileNotice }

    Component { id: bookletShimmer; BookletGroupShimmer {} }
    Component { id: questionShimmer; QuestionGroupShimmerpage {} }
    Component {
        id: bookletCard
        BookletCard {
            busy: record ? root.state.favorButtonsloading.indexOf(record.bookletId) >= 0 : false
            modalDialog: fileNotice
            addAction: id => root.addFavorite(id)
            deleteAction: id => root.deleteFavorite(id)
        }
    }
    Component {
        id: questionCard
        QuestionCard {
            busy: record ? root.state.favorButtonsloading.indexOf(record.sampleQuestionId) >= 0 : false
            modalDialog: fileNotice
            addAction: id => root.addFavorite(id)
            deleteAction: id => root.deleteFavorite(id)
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
        id: questionGroupCard
        QuestionGroupCard {
            property var record
            url: record ? record.logoPicPath : ""
            accessibleName: record ? record.title : ""
            action: () => AppRouter.openNamed("question-group/:QuestionGroupId", { QuestionGroupId: record.sampleQuestionGroupId })
        }
    }

    GroupFilterBottomSheet {
        id: filterSheet
        title: root.booklet ? "فیلتر جزوات" : "فیلتر نمونه سوالات"
        selected: root.accessType
        onChosen: value => { root.setAccessType(value); filterSheet.pop(undefined) }
    }
}
