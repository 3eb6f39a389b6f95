import QtQuick
import Nivaro.UiKit as UI

// The skeleton of a list of the student's own content: rows of card-shaped blocks.
Grid {
    id: root

    objectName: "myListShimmer"
    columnSpacing: 8
    rowSpacing: 16
    columns: 1
    readonly property real cellWidth: (width - (columns - 1) * 8) / Math.max(1, columns)

    Repeater {
        model: root.columns * 3
        delegate: UI.Shimmer {
            width: root.cellWidth
            height: root.cellWidth * 134 / 191
            box: true
            boxWidth: width
            boxHeight: height
            radius: 8
        }
    }
}
