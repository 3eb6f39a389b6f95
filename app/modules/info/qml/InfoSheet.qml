import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.UiKit as UI

// The frame of the three information sheets: a bottom sheet at 80 % of at most 800 pixels,
// holding a scrolling list.
UI.BottomSheet {
    id: root

    default property alias items: list.data
    readonly property real limit: Math.min(800, parent ? parent.height : 800)

    maxWidth: 720
    maxHeight: limit * 0.8
    // The list scrolls inside whatever height the sheet has.
    bodyHeight: 100000

    body: QQ.Flickable {
        id: flick
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        contentHeight: list.height + 24
        clip: true
        boundsBehavior: QQ.Flickable.StopAtBounds
        QQC2.ScrollBar.vertical: QQC2.ScrollBar {}

        QQ.Column {
            id: list
            y: 12
            width: flick.width
            spacing: 16
        }
    }
}
