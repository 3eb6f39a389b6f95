import QtQuick
import Nivaro.UiKit as UI

// The dashboard's skeleton: header, search box and a few sections as grey blocks.
Column {
    id: root

    objectName: "dashboardShimmer"
    topPadding: 20
    spacing: 16

    Item {
        x: 20
        width: root.width - 40
        height: 45
        UI.Shimmer { anchors.right: parent.right; width: 45; height: 45; box: true; boxWidth: 45; boxHeight: 45; radius: 22.5 }
        UI.Shimmer { anchors.left: parent.left; width: 152; height: 36; box: true; boxWidth: 152; boxHeight: 36; radius: 8 }
    }
    UI.Shimmer { x: 20; width: root.width - 40; height: 48; box: true; boxWidth: width; boxHeight: 48; radius: 12 }
    UI.Shimmer { x: 20; width: root.width - 40; height: (root.width - 40) / 3.2; box: true; boxWidth: width; boxHeight: height; radius: 16 }
    Repeater {
        model: 2
        delegate: Column {
            x: 20
            spacing: 8
            UI.Shimmer { width: 140; height: 20; box: true; boxWidth: 140; boxHeight: 20; radius: 6 }
            Row {
                spacing: 8
                Repeater {
                    model: 3
                    delegate: UI.Shimmer { width: 191; height: 134; box: true; boxWidth: 191; boxHeight: 134; radius: 8 }
                }
            }
        }
    }
}
