import QtQuick
import QtQuick as QQ
import Nivaro.UiBase

// Keeps the notices above a page's bottom controls while they are on screen (a hidden page, or
// one under another in its stack, is not on screen), so a notice never covers a button.
QQ.Item {
    id: root

    // The controls to keep clear; room is their height and the gap between them and the bottom.
    property QQ.Item target: parent
    property real bottomGap: 0
    readonly property real room: target && target.visible && target.height > 0
                                 ? target.height + bottomGap : 0

    width: 0
    height: 0
    onRoomChanged: SnackBar.keepClear(root, room)
    QQ.Component.onCompleted: SnackBar.keepClear(root, room)
    QQ.Component.onDestruction: SnackBar.keepClear(root, 0)
}
