import QtQuick
import QtQuick as QQ

// Keeps its content out of the system's insets (each side can be switched off), painting the
// bands in the given colours. The top and bottom insets are taken one pixel smaller, never below
// 0, so a half-pixel inset applies none. `blurTop` mode (SafeArea.blur) lets the content run
// under all bands and keeps only the left, right and bottom insets, plus the top one when `applyTop` (`top` is an anchor line of every item).
QQ.Item {
    id: root

    property real insetTop: 0
    property real insetBottom: 0
    property real insetLeft: 0
    property real insetRight: 0
    property bool applyTop: true
    property bool applyBottom: true
    property bool applyLeft: true
    property bool applyRight: true
    property color topColor: "transparent"
    property color bottomColor: "transparent"
    property bool blur: false
    default property alias content: holder.data

    readonly property real effectiveTop: Math.max(0, insetTop - 1)
    readonly property real effectiveBottom: Math.max(0, insetBottom - 1)

    QQ.Item {
        id: holder
        objectName: "safeContent"
        anchors.fill: parent
        anchors.topMargin: root.applyTop ? root.effectiveTop : 0
        anchors.bottomMargin: root.applyBottom ? root.effectiveBottom : 0
        anchors.leftMargin: root.applyLeft ? root.insetLeft : 0
        anchors.rightMargin: root.applyRight ? root.insetRight : 0
    }
    QQ.Rectangle {
        visible: !root.blur && root.applyTop
        width: parent.width
        height: root.effectiveTop
        color: root.topColor
    }
    QQ.Rectangle {
        visible: !root.blur && root.applyBottom
        anchors.bottom: parent.bottom
        width: parent.width
        height: root.effectiveBottom
        color: root.bottomColor
    }
}
