import QtQuick
import Nivaro.UiBase
import Nivaro.UiKit as UI

// A round frame for a picture: the content is cut to a circle `gap` inside a ring of
// `ringWidth` in `ringColor`; `fillColor` shows between ring and picture and where there is no
// picture, `outerColor` is whatever lies behind the frame (the corners are painted with it).
Item {
    id: root

    property color fillColor: "#F9F9F9"
    property color outerColor: Theme.background
    property color ringColor: Theme.primary.color
    property real ringWidth: 2
    property real gap: 1
    default property alias content: holder.data

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.fillColor
    }
    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: root.ringWidth + root.gap
    }
    UI.CircleCutout {
        anchors.fill: parent
        color: root.fillColor
        inset: root.ringWidth + root.gap
    }
    UI.CircleCutout {
        anchors.fill: parent
        color: root.outerColor
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: root.ringWidth
        border.color: root.ringColor
        visible: root.ringWidth > 0
    }
}
