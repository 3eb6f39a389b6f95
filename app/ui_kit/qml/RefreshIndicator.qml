import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// Pull-to-refresh over a list: pulling the watched list down past its start shows a spinner
// (primary on surface) and runs `refreshAction`; the spinner stays until its promise settles or,
// for an action that returns nothing, until the owner's `busy` flag clears.
QQ.Item {
    id: root

    property QQ.Flickable scrollView: null
    property real edgeOffset: 0
    property var refreshAction: null
    // The owner's own flag for a refresh on its way (a state holder's `refreshing`).
    property bool busy: false
    property bool refreshing: false
    // The refresh started here waits for `busy` to clear.
    property bool waitsForOwner: false
    readonly property real pull: scrollView ? Math.max(0, -(scrollView.contentY - scrollView.originY + scrollView.topMargin)) : 0
    default property alias content: holder.data

    function refresh() {
        if (root.refreshing || typeof root.refreshAction !== "function")
            return
        root.refreshing = true
        let result
        try {
            result = root.refreshAction.call(null)
        } catch (e) {
            root.refreshing = false
            throw e
        }
        if (result && typeof result.then === "function")
            result.then(() => root.refreshing = false, () => root.refreshing = false)
        else if (root.busy)
            root.waitsForOwner = true
        else
            root.refreshing = false
    }

    onBusyChanged: {
        if (!root.busy && root.waitsForOwner) {
            root.waitsForOwner = false
            root.refreshing = false
        }
    }

    QQ.Item {
        id: holder
        anchors.fill: parent
    }

    QQ.Connections {
        target: root.scrollView
        function onDraggingChanged() {
            if (!root.scrollView.dragging && root.pull > 60)
                root.refresh()
        }
    }

    QQ.Rectangle {
        objectName: "refreshSpinner"
        visible: root.refreshing || root.pull > 0
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.edgeOffset + (root.refreshing ? 20 : Math.min(root.pull, 80) - 20)
        width: 40
        height: 40
        radius: 20
        color: Theme.surface
        border.color: Theme.outlineUltraLight
        UI.Loading {
            anchors.centerIn: parent
            small: true
            color: Theme.primary.color
        }
    }
}
