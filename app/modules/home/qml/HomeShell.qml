pragma ComponentBehavior: Bound
import QtQuick
import Nivaro.Core
import Nivaro.Home
import Nivaro.UiKit as UI

// The frame around every screen of a signed-in student: the current tab's page stack, and the
// bottom bar with the four tabs, which slides out of sight below the tab roots.
Item {
    id: root

    readonly property bool barHidden: AppRouter.navigationBarHidden
    readonly property alias cubit: cubit
    // Notices keep above the tab bar while it shows.
    readonly property real noticeRoom: root.visible && !root.barHidden ? bar.height : 0
    onNoticeRoomChanged: SnackBar.keepClear(root, noticeRoom)
    Component.onCompleted: SnackBar.keepClear(root, noticeRoom)
    Component.onDestruction: SnackBar.keepClear(root, 0)

    HomeCubit {
        id: cubit
        signedIn: ContextExtentions.appCubit ? ContextExtentions.appCubit.signedIn : false
        Component.onCompleted: onSelectedIndexChanged(AppRouter.currentBranch)
    }
    Connections {
        target: AppRouter
        function onChanged() { cubit.onSelectedIndexChanged(AppRouter.currentBranch) }
    }

    UI.FocusInView { bottomInset: root.noticeRoom }

    Repeater {
        model: 4
        delegate: BranchStack {
            required property int index
            anchors.fill: parent
            branch: index
            visible: cubit.state.selectedIndex === index
        }
    }

    UI.NavigationBar {
        id: bar
        objectName: "navigationBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.barHidden ? -100 : 0
        selectedIndex: cubit.state.selectedIndex
        destinations: cubit.destinations
        onDestinationSelected: index => AppRouter.goBranch(index)
        Behavior on anchors.bottomMargin {
            NumberAnimation { duration: 200 }
        }
    }
}
