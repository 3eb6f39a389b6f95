pragma ComponentBehavior: Bound
import QtQuick
import Nivaro.UiKit as UI

// Skeleton rows of file cards.
Column {
    id: root
    property int rows: 6
    spacing: 8
    Repeater {
        model: root.rows
        delegate: UI.Shimmer {
            width: root.width
            height: 90
            box: true
            boxWidth: width
            boxHeight: height
            radius: 12
        }
    }
}
