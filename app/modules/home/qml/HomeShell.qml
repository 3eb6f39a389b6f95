pragma ComponentBehavior: Bound
import QtQuick
import Nivaro.Core
import Nivaro.App
import Nivaro.UiKit as UI

// The frame around every screen of a signed-in student: the current tab's page stack, and the
// bottom bar with the four tabs that slides out of sight below the tab roots.
Item {
    id: root

    property bool signedIn: true
    readonly property bool barHidden: AppRouter.navigationBarHidden

    HomeCubit {
        id: cubit
        signedIn: root.signedIn
    }
    Connections {
        target: AppRouter
        function onChanged() { cubit.onSelectedIndexChanged(AppRouter.currentBranch) }
    }

    Repeater {
        model: 4
        delegate: BranchStack {
            required property int index
            anchors.fill: parent
            branch: index
            visible: AppRouter.currentBranch === index
        }
    }

    Rectangle {
        id: bar
        objectName: "navigationBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.barHidden ? -100 : 0
        height: 64
        color: Theme.surfaceHigh
        Behavior on anchors.bottomMargin {
            NumberAnimation { duration: 200 }
        }

        Row {
            anchors.fill: parent
            Repeater {
                model: cubit.destinations
                delegate: Item {
                    id: tab
                    required property var modelData
                    required property int index
                    width: bar.width / 4
                    height: bar.height
                    Accessible.role: Accessible.PageTab
                    Accessible.name: modelData.label
                    readonly property bool active: AppRouter.currentBranch === index
                    UI.Text {
                        anchors.centerIn: parent
                        text: tab.modelData.label
                        type: tab.active ? TextType.H6 : TextType.CaptionLg
                        color: tab.active ? Theme.primary.color : Theme.outlineBold
                    }
                    Rectangle {
                        objectName: "badge"
                        visible: tab.modelData.badge
                        width: 8
                        height: 8
                        radius: 4
                        color: Theme.error.color
                        anchors.top: parent.top
                        anchors.topMargin: 12
                        anchors.horizontalCenter: parent.horizontalCenter
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: AppRouter.goBranch(tab.index)
                    }
                }
            }
        }
    }
}
