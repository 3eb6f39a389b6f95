pragma ComponentBehavior: Bound
import QtQuick
import Nivaro.UiKit as UI

// The video list's loading placeholder: forty grey cells in the list's grid.
GridView {
    id: root

    property real topInset: 0
    readonly property int columns: Math.max(1, Math.ceil((width - 40 + 8) / (191 + 8)))
    readonly property real cell: (width - 40 - 8 * (columns - 1)) / columns

    objectName: "videoShimmerPage"
    leftMargin: 20
    rightMargin: 20
    bottomMargin: 20
    topMargin: topInset + 170
    cellWidth: cell + 8
    cellHeight: cell * 227 / 191 + 8
    interactive: true
    model: 40
    delegate: Item {
        width: root.cellWidth
        height: root.cellHeight
        UI.Shimmer {
            box: true
            boxWidth: root.cell
            boxHeight: root.cell * 227 / 191
            radius: 12
        }
    }
}
