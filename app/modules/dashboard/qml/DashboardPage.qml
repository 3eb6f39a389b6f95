import QtQuick
import Nivaro.Core
import Nivaro.Catalog
import Nivaro.Dashboard
import Nivaro.UiKit as UI

// The home dashboard: header, search box, the free class and the service's sections in order.
Item {
    id: root

    property routePage page
    readonly property bool signedIn: ContextExtentions.appCubit ? ContextExtentions.appCubit.state.signedIn : false
    readonly property var state: cubit.state
    // The sections are rebuilt only when new contents arrive, not on every change of the state.
    property var sections: []
    property int shownVersion: -1

    objectName: "dashboardPage"

    function openSignIn() {
        AppRouter.pushNamed("/auth/otp", {}, { redirectLocation: AppRouter.location })
    }
    function goLater(name, params, extra) {
        delayedGo.name = name
        delayedGo.params = params
        delayedGo.extra = extra
        delayedGo.restart()
    }

    // The service's notice shows only while this page is the one on screen: one that arrives
    // while another page or tab shows waits until the student comes back here.
    readonly property bool onScreen: AppRouter.currentPage.key === root.page.key
    property var pendingNotice: undefined
    property var shownNotice: undefined
    function offerNotice() {
        if (root.pendingNotice === undefined || !root.onScreen || noticeDialog.visible)
            return
        root.shownNotice = root.pendingNotice
        root.pendingNotice = undefined
        noticeDialog.showModal(root.shownNotice).then(() => { root.shownNotice = undefined })
    }
    onOnScreenChanged: {
        if (root.onScreen) {
            root.offerNotice()
        } else if (noticeDialog.visible) {
            // Another page came over it (a deep link): the service's notice waits for the way back.
            if (root.shownNotice !== undefined && root.pendingNotice === undefined)
                root.pendingNotice = root.shownNotice
            noticeDialog.pop(undefined)
        }
    }

    DashboardCubit {
        id: cubit
        onShowModal: (modal) => {
            root.pendingNotice = modal
            root.offerNotice()
        }
        onStateChanged: {
            if (cubit.state.contentsVersion !== root.shownVersion) {
                root.shownVersion = cubit.state.contentsVersion
                root.sections = cubit.state.sections
            }
        }
    }
    Component.onCompleted: cubit.onInit()

    ModalDialog { id: noticeDialog }

    Timer {
        id: delayedGo
        property string name
        property var params
        property var extra
        interval: 100
        onTriggered: AppRouter.openNamed(name, params, {}, extra)
    }

    // While loading: the skeleton.
    DashboardShimmer {
        anchors.fill: parent
        visible: root.state.loading
    }

    // Error and empty views.
    Column {
        objectName: root.state.dashboardPageStatus === DashboardPageStatus.Error ? "errorView" : "emptyView"
        anchors.centerIn: parent
        spacing: 16
        visible: !root.state.loading && root.state.dashboardPageStatus !== DashboardPageStatus.Filled
        UI.Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.state.dashboardPageStatus === DashboardPageStatus.Error ? "مشکلی در بارگیری وجود دارد!"
                                                                              : "محتوایی برای نمایش وجود ندارد!"
            size: TextSize.S16
            weight: TextWeight.Bold
        }
        UI.OutlinedButton {
            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160
            text: root.state.dashboardPageStatus === DashboardPageStatus.Error ? "تلاش مجدد" : "بارگیری مجدد"
            Accessible.name: text
            action: () => { cubit.onRetry() }
        }
    }

    UI.RefreshIndicator {
        anchors.fill: parent
        visible: !root.state.loading && root.state.dashboardPageStatus === DashboardPageStatus.Filled
        scrollView: list
        busy: root.state.refreshing
        refreshAction: () => { cubit.onRefresh() }

        Flickable {
            id: list
            objectName: "dashboardList"
            anchors.fill: parent
            topMargin: 20
            bottomMargin: 100
            contentHeight: body.height
            boundsBehavior: Flickable.DragOverBounds

            Column {
                id: body
                width: list.width

                // Header: the student's picture and the word-mark.
                Item {
                    width: body.width
                    height: 45
                    UI.CircleFrame {
                        objectName: "profilePicture"
                        anchors.left: parent.left
                        anchors.leftMargin: 20
                        width: 45
                        height: 45
                        fillColor: "#FDFDFD"
                        ringWidth: cubit.profileRing ? 1 : 0
                        gap: cubit.profileRing ? 1 : 2
                        UI.NetworkImage {
                            anchors.fill: parent
                            visible: cubit.profilePicPath !== ""
                            url: cubit.profilePicPath
                            errorBuilder: Component {
                                Rectangle {
                                    color: "#FDFDFD"
                                    UI.Image { anchors.centerIn: parent; width: 24; height: 24; path: "assets/icons/bold/user.svg"; color: Theme.primary.color }
                                }
                            }
                        }
                        UI.Image {
                            anchors.centerIn: parent
                            width: 24
                            height: 24
                            visible: cubit.profilePicPath === ""
                            path: "assets/icons/bold/user.svg"
                            color: Theme.primary.color
                        }
                        UI.Inkwell {
                            objectName: "profilePictureTap"
                            anchors.fill: parent
                            radius: width / 2
                            color: "transparent"
                            // Signed in, the picture only shows; signed out, it leads to sign-in.
                            visible: !root.signedIn
                            accessibleName: "ورود به حساب"
                            onTapped: root.openSignIn()
                        }
                    }
                    UI.Text {
                        anchors.right: parent.right
                        anchors.rightMargin: 20
                        anchors.verticalCenter: parent.verticalCenter
                        width: 152
                        horizontalAlignment: Text.AlignRight
                        text: "نیوارو"
                        type: TextType.H3
                        color: Theme.primary.color
                    }
                }
                Item { width: 1; height: 12 }
                UI.SearchInput {
                    id: search
                    objectName: "dashboardSearch"
                    x: 20
                    width: body.width - 40
                    hintText: "دوره ,آزمون"
                    debounce: 1000
                    searchAction: (text) => {
                        if (text === "")
                            return
                        AppRouter.openNamed("search", {}, { search: text })
                        Qt.callLater(() => { search.text = "" })
                    }
                }
                Item { width: 1; height: 12 }

                FreeOnlineClassCard {
                    x: 20
                    width: body.width - 40
                    visible: root.state.freeOnlineClass !== undefined
                    onlineClass: root.state.freeOnlineClass
                    linkLoading: root.state.onlineClassLinkLoading
                    action: () => {
                        if (root.signedIn)
                            cubit.onFreeOnlineClassTapped(root.state.freeOnlineClass.classId)
                        else
                            root.openSignIn()
                    }
                }
                Item { width: 1; height: 12; visible: root.state.freeOnlineClass !== undefined }

                Repeater {
                    model: root.sections
                    delegate: Column {
                        id: sectionRow
                        required property var modelData
                        width: body.width
                        topPadding: 16
                        DashboardSectionView {
                            width: sectionRow.width
                            section: sectionRow.modelData
                            modalDialog: noticeDialog
                            onGoLater: (name, params, extra) => root.goLater(name, params, extra)
                        }
                    }
                }
            }
        }
    }
}
