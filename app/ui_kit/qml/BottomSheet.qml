import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// A modal sheet at the bottom of the window: grab handle, title, divider and content; at most
// maxWidth wide and maxHeight high (70 % of the window unless given). show() resolves with the
// value it is closed with (pop(result)). A draggable sheet instead opens at `openFraction` of
// `dragExtent` and is resized by dragging its top between the two fractions; let go below the
// lower one, it closes.
QQC2.Popup {
    id: root

    property string title: ""
    property real maxWidth: 393
    property real maxHeight: parent ? parent.height * 0.7 : 0
    property var result: undefined
    property var _resolvers: []
    default property alias body: bodyHolder.data
    // The content's wish; the sheet never exceeds its limits.
    property real bodyHeight: bodyHolder.childrenRect.height
    property bool draggable: false
    property real dragExtent: parent ? parent.height : 0
    property real openFraction: 0.8
    property real minFraction: 0.45
    property real maxFraction: 0.95
    property real fraction: openFraction

    function show() {
        root.result = undefined
        root.fraction = root.openFraction
        // The popup's own opening, not open(): a sheet may declare a function of that name.
        root.visible = true
        return new Promise((resolve) => { root._resolvers.push(resolve) })
    }
    function pop(value) {
        root.result = value
        root.close()
    }

    parent: QQC2.Overlay.overlay
    modal: true
    dim: true
    focus: true
    padding: 0
    width: Math.min(maxWidth, parent ? parent.width : maxWidth)
    // Never under the window's title bar, which lies above every popup.
    readonly property real roomHeight: parent ? parent.height - WindowFrame.titleBarHeight : 0
    height: Math.min(roomHeight, draggable ? dragExtent * fraction
                      // Handle (12 + 4), title (20 above), divider (11), body (10 above, 16 below).
                      : Math.min(maxHeight, 12 + 4 + 20 + heading.implicitHeight + 11 + 10 + bodyHeight + 16))
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    closePolicy: QQC2.Popup.CloseOnPressOutside | QQC2.Popup.CloseOnEscape

    onClosed: {
        const waiting = root._resolvers
        root._resolvers = []
        for (let i = 0; i < waiting.length; ++i)
            waiting[i](root.result)
    }

    QQC2.Overlay.modal: QQ.Rectangle { color: Qt.rgba(0, 0, 0, 0.54) }

    background: QQ.Item {
        clip: true
        QQ.Rectangle {
            width: parent.width
            height: parent.height + 16
            radius: 16
            color: Theme.surfaceHigh
        }
    }

    contentItem: QQ.Item {
        QQ.Accessible.role: QQ.Accessible.Dialog
        QQ.Accessible.name: root.title
        QQ.LayoutMirroring.enabled: Localization.isRtl
        QQ.LayoutMirroring.childrenInherit: true
        // The scrolling keys move the sheet's list; Escape goes on to the popup, which closes.
        focus: true
        QQ.Keys.onPressed: (event) => {
            if (UI.KeyScroll.scroll(UI.KeyScroll.mainOf(bodyHolder), event))
                event.accepted = true
        }

        QQ.Rectangle {
            id: handle
            y: 12
            anchors.horizontalCenter: parent.horizontalCenter
            width: 70
            height: 4
            radius: 2
            color: Theme.outlineLight
        }
        UI.Text {
            id: heading
            anchors.top: handle.bottom
            anchors.topMargin: 20
            anchors.left: parent.left
            anchors.leftMargin: 16
            text: root.title
            size: TextSize.S18
            weight: TextWeight.Bold
        }
        UI.Divider {
            id: line
            anchors.top: heading.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            thickness: 1
            extent: 11
        }
        // The grab area: the handle and the title.
        QQ.MouseArea {
            id: grab
            objectName: "sheetGrab"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: line.bottom
            enabled: root.draggable
            cursorShape: root.draggable ? Qt.SizeVerCursor : Qt.ArrowCursor
            property real startY: 0
            property real startFraction: 0
            onPressed: (mouse) => {
                startY = mapToItem(null, mouse.x, mouse.y).y
                startFraction = root.fraction
            }
            onPositionChanged: (mouse) => {
                if (!pressed || root.dragExtent <= 0)
                    return
                const dy = mapToItem(null, mouse.x, mouse.y).y - startY
                root.fraction = Math.max(0.05, Math.min(root.maxFraction, startFraction - dy / root.dragExtent))
            }
            onReleased: {
                if (root.fraction < root.minFraction)
                    root.pop(undefined)
            }
        }
        QQ.Item {
            id: bodyHolder
            anchors.top: line.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            anchors.topMargin: 10
            clip: true
        }
    }

    enter: QQ.Transition {
        QQ.NumberAnimation { property: "y"; from: root.parent ? root.parent.height : 0; duration: 250; easing.type: QQ.Easing.OutCubic }
    }
    exit: QQ.Transition {
        QQ.NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 }
    }
}
