import QtQuick
import Nivaro.Core
import Nivaro.Catalog
import Nivaro.Dashboard
import Nivaro.GradeDashboard
import Nivaro.UiKit as UI

// One grade's dashboard: the home dashboard's sections under a bar with the grade's title. Every
// page it opens is pushed above it, so going back returns here.
Item {
    id: root

    property routePage page
    readonly property var state: cubit.state
    readonly property bool filled: !root.state.loading
                                   && root.state.dashboardPageStatus === GradeDashboardPageStatus.Filled
    // The sections are rebuilt only when new contents arrive, not on every change of the state.
    property var sections: []
    property int shownVersion: -1
    readonly property real listTop: 75

    objectName: "gradeDashboardPage"

    GradeDashboardCubit {
        id: cubit
        gradeId: root.page.intParam("GradeId", 0)
        onShowModal: (modal) => noticeDialog.showModal(modal)
        onStateChanged: {
            if (cubit.state.contentsVersion !== root.shownVersion) {
                root.shownVersion = cubit.state.contentsVersion
                root.sections = cubit.state.sections
            }
        }
    }
    Component.onCompleted: cubit.onInit()

    ModalDialog { id: noticeDialog }

    // A course opens 100 ms after the tap, as on the home dashboard, but above this page.
    Timer {
        id: delayedPush
        property string name
        property var params
        interval: 100
        onTriggered: AppRouter.pushNamed(name, params)
    }

    UI.RefreshIndicator {
        anchors.fill: parent
        edgeOffset: root.listTop
        scrollView: list
        busy: root.state.refreshing
        refreshAction: () => { cubit.onRefresh() }

        Flickable {
            id: list
            objectName: "gradeDashboardList"
            anchors.fill: parent
            topMargin: root.listTop
            bottomMargin: 20
            contentHeight: Math.max(body.height, height - root.listTop - 20 + 1)
            boundsBehavior: Flickable.DragOverBounds

            Item {
                id: body
                width: list.width
                height: root.state.loading ? shimmer.height
                        : root.filled ? sectionColumn.height : list.height - root.listTop - 20

                GradeDashboardShimmer {
                    id: shimmer
                    width: body.width
                    visible: root.state.loading
                }

                // Error and empty views.
                Column {
                    objectName: root.state.dashboardPageStatus === GradeDashboardPageStatus.Error ? "errorView" : "emptyView"
                    anchors.centerIn: parent
                    spacing: 16
                    visible: !root.state.loading && !root.filled
                    UI.Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: root.state.dashboardPageStatus === GradeDashboardPageStatus.Error
                              ? "مشکلی در بارگیری وجود دارد!" : "محتوایی برای نمایش وجود ندارد!"
                        size: TextSize.S16
                        weight: TextWeight.Bold
                    }
                    UI.OutlinedButton {
                        objectName: "retryButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 160
                        text: root.state.dashboardPageStatus === GradeDashboardPageStatus.Error ? "تلاش مجدد" : "بارگیری مجدد"
                        Accessible.name: text
                        action: () => { cubit.onRetry() }
                    }
                }

                Column {
                    id: sectionColumn
                    width: body.width
                    visible: root.filled
                    Repeater {
                        model: root.sections
                        delegate: Column {
                            id: sectionRow
                            required property var modelData
                            width: sectionColumn.width
                            topPadding: 16
                            DashboardSectionView {
                                width: sectionRow.width
                                section: sectionRow.modelData
                                modalDialog: noticeDialog
                                pushes: true
                                showsShortcuts: false
                                onGoLater: (name, params) => {
                                    delayedPush.name = name
                                    delayedPush.params = params
                                    delayedPush.restart()
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The bar over the list: it grows lighter as the list scrolls under it.
    Rectangle {
        id: bar
        objectName: "gradeBar"
        readonly property real scrolled: Math.min(Math.max(list.contentY + root.listTop, 0), 60)
        anchors.left: parent.left
        anchors.right: parent.right
        height: 68
        color: Qt.rgba(Theme.background.r, Theme.background.g, Theme.background.b, 0.6 + 0.4 * scrolled / 60)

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
            objectName: "gradeTitle"
            maximumLineCount: 1
            anchors.left: back.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: cubit.title
            type: TextType.H5
            elide: Text.ElideRight
        }
    }
}
