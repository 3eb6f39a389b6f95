import QtQuick
import Nivaro.UiKit as UI

// The grade dashboard's skeleton: a slide and a few rows of cards as grey blocks.
Column {
    id: root

    objectName: "gradeDashboardShimmer"
    spacing: 16

    UI.Shimmer { x: 20; width: root.width - 40; height: (root.width - 40) / 3.2; box: true; boxWidth: width; boxHeight: height; radius: 16 }
    Repeater {
        model: 3
        delegate: Column {
            x: 20
            spacing: 8
            UI.Shimmer { width: 140; height: 20; box: true; boxWidth: 140; boxHeight: 20; radius: 6 }
            Row {
                spacing: 8
                Repeater {
                    model: Math.max(1, Math.ceil((root.width - 40) / 199))
                    delegate: UI.Shimmer { width: 191; height: 134; box: true; boxWidth: 191; boxHeight: 134; radius: 8 }
                }
            }
        }
    }
}
