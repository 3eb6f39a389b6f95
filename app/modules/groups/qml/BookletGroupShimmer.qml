import QtQuick
import Nivaro.UiKit as UI

// The booklet-group page while it loads: the group card and the file rows.
Column {
    id: root
    spacing: 16
    UI.Shimmer {
        width: root.width
        height: Math.min(root.width, 600) / 3.2 + 90
        box: true
        boxWidth: width
        boxHeight: height
        radius: 16
    }
    FileListShimmer { width: root.width }
}
