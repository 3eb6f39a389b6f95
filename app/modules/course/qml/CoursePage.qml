import QtQuick
import Nivaro.Core
import Nivaro.Catalog
import Nivaro.Course
import Nivaro.UiKit as UI

// One course: its card, description, meetings, similar courses and the purchase bar.
Item {
    id: root

    property routePage page
    readonly property var state: cubit.state
    readonly property var detail: state.courseDetail
    readonly property var meetings: state.courseMeetings
    readonly property bool hasDetail: state.hasDetail
    readonly property bool ownsCourse: hasDetail && detail.studentAccessToCourse.isAccessToEntireCourse
    readonly property string courseKey: "1:" + root.page.intParam("CourseId")

    function purchase(productId, productTypeId, isFree) {
        cubit.onPurchaseTapped(productId, productTypeId, isFree, root.page.location)
    }
    function openContent(routeName, meetingId) {
        const courseId = root.page.intParam("CourseId")
        AppRouter.pushNamed(routeName, { CourseId: courseId, CourseMeetingId: meetingId }, { CourseId: courseId })
    }

    objectName: "coursePage"

    CourseCubit {
        id: cubit
        courseId: root.page.intParam("CourseId")
        onNavigate: (location) => AppRouter.push(location)
    }
    Component.onCompleted: cubit.onInit()

    Rectangle { anchors.fill: parent; color: Theme.background }

    Flickable {
        id: scroller
        objectName: "courseScroller"
        anchors.fill: parent
        visible: !root.state.loading
        contentHeight: body.height + 170
        boundsBehavior: Flickable.DragOverBounds

        Column {
            id: body
            x: 16
            width: scroller.width - 32
            topPadding: 64
            spacing: 16

            CourseInfoCard {
                width: body.width
                visible: root.hasDetail
                detail: root.detail
                meetingsLoaded: root.state.courseMeetings.length
                onInfoTapped: infoDialog.show()
            }

            UI.Card {
                id: descriptionCard
                objectName: "descriptionCard"
                readonly property string description: root.hasDetail && root.detail.appDescription ? root.detail.appDescription : ""
                visible: description !== ""
                width: body.width
                height: descriptionColumn.height + 24
                color: Theme.surfaceHigh
                borderRadius: 12
                Column {
                    id: descriptionColumn
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8
                    UI.Text { text: "توضیحات تکمیلی"; type: TextType.H6 }
                    UI.Text {
                        width: parent.width
                        text: descriptionCard.description
                        type: TextType.BodyMd
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignJustify
                    }
                }
            }

            UI.Text { text: "جلسات دوره"; type: TextType.H6 }

            Column {
                objectName: "meetingsError"
                visible: root.state.coursePageStatus === CoursePageStatus.Error
                width: body.width
                spacing: 12
                UI.Text { anchors.horizontalCenter: parent.horizontalCenter; text: "مشکلی در بارگیری وجود دارد!"; type: TextType.BodyMd; weight: TextWeight.Bold }
                UI.OutlinedButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 160
                    text: "تلاش مجدد"
                    Accessible.name: text
                    action: () => cubit.onRetry()
                }
            }
            UI.Text {
                objectName: "meetingsEmpty"
                visible: root.state.coursePageStatus === CoursePageStatus.Empty
                anchors.horizontalCenter: parent.horizontalCenter
                text: "هیچ جلسه وجود ندارد!"
                type: TextType.BodyMd
                weight: TextWeight.Bold
            }
            Column {
                objectName: "meetings"
                visible: root.state.coursePageStatus === CoursePageStatus.Filled
                width: body.width
                spacing: 8
                Repeater {
                    // A count, not the list: the state is a new value at every change (a purchase,
                    // a refresh), and a new list would build every tile again and close the open ones.
                    model: root.meetings.length
                    MeetingTile {
                        required property int index
                        width: body.width
                        meeting: root.meetings[index]
                        waiting: root.state.loading
                        busy: root.state.purchasing === "2:" + meeting.id
                        onContentTapped: (routeName) => root.openContent(routeName, meeting.id)
                        onPurchaseTapped: root.purchase(meeting.id, 2, meeting.isFree)
                    }
                }
            }

            Column {
                visible: root.hasDetail && root.detail.similarCoures.length > 0
                width: body.width
                spacing: 8
                UI.Text { text: "دوره های مشابه"; type: TextType.H6 }
                ListView {
                    id: similarRow
                    objectName: "similarCourses"
                    UI.SidewaysWheel { flickable: similarRow }
                    width: body.width
                    height: 134
                    orientation: ListView.Horizontal
                    spacing: 8
                    clip: true
                    // Every card is made, in order, so that Tab walks into those out of view too.
                    cacheBuffer: count * (191 + spacing)
                    model: root.hasDetail ? root.detail.similarCoures : []
                    delegate: CourseCard {
                        required property var modelData
                        width: 191
                        height: 134
                        url: modelData.logoPicPath
                        isFree: modelData.isFree
                        discountPercent: modelData.discountPercent
                        objectName: "course:" + modelData.id
                        accessibleName: modelData.name
                        action: () => AppRouter.pushNamed("course/:CourseId", { CourseId: modelData.id })
                    }
                }
            }
        }
    }

    UI.RefreshIndicator {
        z: 1
        anchors.fill: parent
        edgeOffset: 56
        scrollView: scroller
        busy: root.state.refreshing
        refreshAction: () => { cubit.onRefresh() }
    }

    CourseShimmer {
        anchors.left: parent.left
        anchors.right: parent.right
        visible: root.state.loading
    }

    UI.IconButton {
        objectName: "backButton"
        // At the start of the line: the right in Persian.
        anchors.left: parent.left
        anchors.leftMargin: 12
        y: 12
        icon: Localization.isRtl ? "assets/icons/regular/arrow-right.svg" : "assets/icons/regular/arrow-left.svg"
        accessibleName: "بازگشت"
        action: () => { AppRouter.pop() }
    }

    PurchaseBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: root.hasDetail && !root.ownsCourse
        isFree: root.hasDetail && root.detail.isFree
        price: root.hasDetail ? root.detail.price : 0
        discountPrice: root.hasDetail ? root.detail.discountPrice : 0
        discountPercent: root.hasDetail ? root.detail.discountPercent : 0
        waiting: root.state.loading
        busy: root.state.purchasing === root.courseKey
        onPurchaseTapped: root.purchase(root.page.intParam("CourseId"), 1, root.detail.isFree)
    }

    CourseInfoDialog {
        id: infoDialog
        detail: root.detail
    }
}
