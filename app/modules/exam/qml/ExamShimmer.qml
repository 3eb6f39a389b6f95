import QtQuick
import Nivaro.UiKit as UI

// The exam group page's skeleton: the banner, the facts, the two headers and a few tiles.
Column {
    id: root

    objectName: "examShimmer"
    spacing: 12

    readonly property real cardWidth: Math.min(width - 40, 600)

    UI.Shimmer { x: (root.width - root.cardWidth) / 2; width: root.cardWidth; height: root.cardWidth / 3.2; box: true; boxWidth: width; boxHeight: height; radius: 8 }
    UI.Shimmer { x: (root.width - root.cardWidth) / 2; width: root.cardWidth * 0.6; height: 22; box: true; boxWidth: width; boxHeight: 22; radius: 6 }
    Row {
        x: (root.width - root.cardWidth) / 2
        spacing: 12
        Repeater {
            model: 3
            delegate: UI.Shimmer { width: (root.cardWidth - 24) / 3; height: 20; box: true; boxWidth: width; boxHeight: 20; radius: 6 }
        }
    }
    UI.Shimmer { x: 20; width: 120; height: 22; box: true; boxWidth: 120; boxHeight: 22; radius: 6 }
    Repeater {
        model: 3
        delegate: UI.Shimmer { x: 20; width: root.width - 40; height: 50; box: true; boxWidth: width; boxHeight: 50; radius: 8 }
    }
    UI.Shimmer { x: 20; width: 120; height: 22; box: true; boxWidth: 120; boxHeight: 22; radius: 6 }
}
