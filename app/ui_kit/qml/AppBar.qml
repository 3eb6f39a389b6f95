import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// The bar at the top of a page. It is transparent while the watched list is at its start and
// turns solid once it is scrolled more than 4 pixels; frosted bars are a 40 % primary tint over a
// frosted layer (a real blur needs shaders, which the software renderer lacks, so the layer is a
// milky wash that works everywhere).
QQ.Item {
    id: root

    property QQ.Item title: null
    property QQ.Item action: null
    property QQ.Item leading: null
    property QQ.Item bottomItem: null
    property bool frosted: false
    property var color: undefined
    // The list the bar watches; null makes the bar always solid.
    property QQ.Flickable scrollController: null
    // [left, top, right, bottom]; the system's top inset is added to the top.
    property var padding: undefined
    property real topInset: 0

    readonly property real scrolled: scrollController ? scrollController.contentY - scrollController.originY + scrollController.topMargin : 0
    readonly property bool solid: !scrollController || scrolled > 4
    readonly property color baseColor: color !== undefined ? color : (frosted ? UiKitStyle.alpha(Theme.primary.color, 0.4) : Theme.primary.color)
    readonly property color shownColor: solid ? baseColor : UiKitStyle.alpha(baseColor, 0)
    readonly property bool blurring: frosted && solid
    readonly property var pads: padding !== undefined ? padding : [16, 8, 16, 8]

    implicitHeight: pads[1] + topInset + row.height + (bottomItem ? 4 + bottomItem.height : 0) + pads[3]

    function place(item, holder, fill) {
        if (!item)
            return
        item.parent = holder
        item.anchors.verticalCenter = holder.verticalCenter
        if (fill) {
            item.anchors.left = holder.left
            item.anchors.right = holder.right
        }
    }
    onTitleChanged: place(title, titleHolder, true)
    onLeadingChanged: place(leading, leadingHolder, false)
    onActionChanged: place(action, actionHolder, false)
    QQ.Component.onCompleted: {
        place(title, titleHolder, true)
        place(leading, leadingHolder, false)
        place(action, actionHolder, false)
    }

    QQ.Behavior on implicitHeight { QQ.NumberAnimation { duration: 400 } }

    QQ.Rectangle {
        objectName: "frostLayer"
        anchors.fill: parent
        visible: root.blurring
        color: UiKitStyle.alpha(Theme.surfaceHigh, 0.72)
    }
    QQ.Rectangle {
        objectName: "barFill"
        anchors.fill: parent
        color: root.shownColor
        QQ.Behavior on color { QQ.ColorAnimation { duration: 400 } }
    }

    QQ.Item {
        id: row
        x: root.pads[0]
        y: root.pads[1] + root.topInset
        width: root.width - root.pads[0] - root.pads[2]
        height: Math.max(root.title ? root.title.implicitHeight : 0, root.leading ? root.leading.height : 0,
                         root.action ? root.action.height : 0, 24)

        QQ.Item {
            id: leadingHolder
            anchors.left: parent.left
            width: root.leading ? root.leading.width : 0
            height: parent.height
            data: root.leading ? [root.leading] : []
        }
        QQ.Item {
            id: titleHolder
            anchors.left: leadingHolder.right
            anchors.leftMargin: root.leading ? 15 : 0
            anchors.right: actionHolder.left
            anchors.rightMargin: root.action ? 8 : 0
            height: parent.height
            data: root.title ? [root.title] : []
        }
        QQ.Item {
            id: actionHolder
            anchors.right: parent.right
            width: root.action ? root.action.width : 0
            height: parent.height
            data: root.action ? [root.action] : []
        }
    }
    QQ.Item {
        x: root.pads[0]
        y: row.y + row.height + 4
        width: row.width
        height: root.bottomItem ? root.bottomItem.height : 0
        data: root.bottomItem ? [root.bottomItem] : []
    }
}
