import QtQuick
import QtQuick as QQ
import Nivaro.UiBase

// A line of `thickness` centred in a strip `extent` across it.
QQ.Item {
    id: root

    property bool vertical: false
    property real thickness: 1
    property real extent: 5
    property color color: UiKitStyle.alpha(Theme.outlineBold, 0.5)

    implicitWidth: vertical ? extent : 100
    implicitHeight: vertical ? 100 : extent

    QQ.Rectangle {
        anchors.centerIn: parent
        width: root.vertical ? root.thickness : parent.width
        height: root.vertical ? parent.height : root.thickness
        color: root.color
    }
}
