import QtQuick
import Nivaro.Core
import Nivaro.Catalog
import Nivaro.Exam
import Nivaro.Video
import Nivaro.UiKit as UI

// One exam group: its banner and facts, its exams with the way into each, similar groups, and
// the bar that buys the whole group while the student does not have it.
Item {
    id: root

    property routePage page
    readonly property var state: cubit.state
    // The state holder under a name the tiles' own "cubit" property does not hide.
    readonly property ExamCubit examCubit: cubit
    readonly property var detail: root.state.examDetail
    readonly property var subExams: root.state.subExams
    readonly property real bodyWidth: Math.min(width - 40, 600)

    objectName: "examPage"

    ExamCubit {
        id: cubit
        examId: root.page.intParam("examId", 0)
        location: root.page.location
        onNotice: (message, type) => SnackBar.show(message, type)
        onNavigate: (location) => AppRouter.push(location)
        onOpenOnlineExam: (refId) => AppRouter.pushNamed("online-exam/:refId", { examId: root.page.params.examId, refId: refId })
        onPlayVideo: (url) => analysisDialog.showLink(url)
        onOpenQuestionSheet: (index) => {
            questionSheet.exam = cubit.state.subExams[index]
            questionSheet.show()
        }
    }
    Component.onCompleted: cubit.onInit()

    VideoPlayerDialog {
        id: analysisDialog
    }

    // A sign-in or sign-out changes what the student owns.
    Connections {
        target: ContextExtentions.appCubit
        function onSignedInChanged() { cubit.onRefresh() }
    }
    // Back on this page after the online exam: read the group again.
    Connections {
        target: AppRouter
        function onPageReturned(openerKey, closedName) {
            if (openerKey === root.page.key && closedName === "online-exam/:refId")
                cubit.onRefresh()
        }
    }

    ExamInfoDialog { id: infoDialog; detail: root.detail }
    ExamQuestionDownloadBottomSheet { id: questionSheet }

    UI.RefreshIndicator {
        anchors.fill: parent
        edgeOffset: 60
        scrollView: list
        busy: root.state.refreshing
        refreshAction: () => { cubit.onRefresh() }

        Flickable {
            id: list
            objectName: "examList"
            anchors.fill: parent
            topMargin: 60
            contentHeight: body.height
            boundsBehavior: Flickable.DragOverBounds

            Column {
                id: body
                width: list.width
                spacing: 0

                ExamShimmer {
                    width: body.width
                    visible: root.state.loading
                }

                Column {
                    width: body.width
                    visible: !root.state.loading
                    spacing: 16

                    ExamInfoCard {
                        x: (body.width - width) / 2
                        width: root.bodyWidth
                        visible: root.state.hasDetail
                        detail: root.detail
                        examCount: root.subExams.length
                        onInfoTapped: infoDialog.show()
                    }

                    UI.Card {
                        id: descriptionCard
                        objectName: "descriptionCard"
                        readonly property bool shown: root.detail !== undefined && typeof root.detail.appDescription === "string"
                                                      && root.detail.appDescription !== ""
                        x: (body.width - width) / 2
                        width: root.bodyWidth
                        height: shown ? description.height + 24 : 0
                        visible: shown
                        color: Theme.surface
                        border: CardBorder.Light
                        UI.Text {
                            id: description
                            x: 12
                            y: 12
                            width: parent.width - 24
                            text: descriptionCard.shown ? root.detail.appDescription : ""
                            type: TextType.BodyMd
                            wrapMode: Text.WordWrap
                        }
                    }

                    UI.Text {
                        objectName: "examsHeader"
                        x: 20
                        text: "زیر آزمون ها"
                        type: TextType.H6
                    }

                    Column {
                        objectName: "errorView"
                        visible: root.state.examPageStatus === ExamPageStatus.Error
                        width: body.width
                        spacing: 12
                        UI.Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "مشکلی در بارگیری وجود دارد!"
                            size: TextSize.S16
                            weight: TextWeight.Bold
                        }
                        UI.OutlinedButton {
                            objectName: "retryButton"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 160
                            text: "تلاش مجدد"
                            Accessible.name: text
                            action: () => { cubit.onRetry() }
                        }
                    }
                    UI.Text {
                        objectName: "emptyText"
                        visible: root.state.examPageStatus === ExamPageStatus.Empty
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "هیچ جلسه وجود ندارد!"
                        size: TextSize.S16
                        weight: TextWeight.Bold
                    }
                    Column {
                        objectName: "examTiles"
                        visible: root.state.examPageStatus === ExamPageStatus.Filled
                        x: 20
                        width: body.width - 40
                        spacing: 8
                        Repeater {
                            // A count, not the list: the state is a new value at every change (a
                            // busy flag, a purchase), and a new list would build every tile again,
                            // closing the open one and ending the download it runs.
                            model: root.state.examPageStatus === ExamPageStatus.Filled ? root.subExams.length : 0
                            delegate: ExamTile {
                                width: parent.width
                                cubit: root.examCubit
                                exam: root.subExams[index]
                            }
                        }
                    }
                    Item {
                        width: 1
                        height: root.subExams.length === 1 ? 118 : root.subExams.length === 2 ? 50 : 8
                    }

                    Column {
                        objectName: "similarGroups"
                        readonly property var groups: root.detail ? root.detail.similarCoures : []
                        visible: groups.length > 0
                        width: body.width
                        spacing: 8
                        UI.Text { x: 20; text: "آزمون های مشابه"; type: TextType.H6 }
                        ListView {
                            id: similarRow
                            width: parent.width
                            height: 134
                            orientation: ListView.Horizontal
                            UI.SidewaysWheel { flickable: similarRow }
                            spacing: 8
                            leftMargin: 20
                            rightMargin: 20
                            clip: true
                            // Every card is made, in order, so that Tab walks into those out of view too.
                            cacheBuffer: count * (191 + spacing)
                            model: parent.groups
                            delegate: ExamGroupCard {
                                required property var modelData
                                width: 191
                                height: 134
                                url: modelData.logoPicPath
                                isFree: modelData.isFree
                                discountPercent: modelData.discountPercent
                                objectName: "examGroup:" + modelData.id
                                accessibleName: modelData.name
                                action: () => AppRouter.pushNamed("exam/:examId", { examId: modelData.id })
                            }
                        }
                    }
                    Item { width: 1; height: 170 }
                }
            }
        }
    }

    // The bar over the page's top: only the way back.
    UI.IconButton {
        objectName: "backButton"
        anchors.left: parent.left
        anchors.leftMargin: 12
        y: 8
        icon: Localization.isRtl ? "assets/icons/regular/arrow-right.svg" : "assets/icons/regular/arrow-left.svg"
        accessibleName: "بازگشت"
        action: () => { AppRouter.pop() }
    }

    PurchaseBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 130
        visible: root.state.showPurchaseBar && !root.state.loading
        label: " قیمت کل آزمون ها :"
        buttonText: "خرید کل آزمون ها"
        isFree: root.detail ? root.detail.isFree : false
        price: root.detail ? root.detail.price : 0
        discountPrice: root.detail ? root.detail.discountPrice : 0
        discountPercent: root.detail ? root.detail.discountPercent : 0
        waiting: root.state.loading
        busy: root.detail !== undefined && root.state.purchasing === "3:" + root.detail.id
        onPurchaseTapped: cubit.onBuyGroupTapped()
    }
}
