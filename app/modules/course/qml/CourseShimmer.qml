import QtQuick
import Nivaro.UiKit as UI

// The course page while its first load runs.
Column {
    id: root
    objectName: "courseShimmer"
    spacing: 16
    padding: 16
    topPadding: 64

    UI.Shimmer {
        width: root.width - 32
        height: Math.min(width, 600) / 3.2
        box: true
        boxWidth: width
        boxHeight: height
        radius: 12
    }
    Repeater {
        model: 3
        UI.Shimmer {
            required property int index
            width: (root.width - 32) * (index === 0 ? 0.7 : 0.45)
            height: 18
            box: true
            boxWidth: width
            boxHeight: height
            radius: 6
        }
    }
    Repeater {
        model: 6
        UI.Shimmer {
            width: root.width - 32
            height: 50
            box: true
            boxWidth: width
            boxHeight: height
            radius: 8
        }
    }
}
