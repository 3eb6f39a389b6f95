import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// The homework page while it loads: blocks in the shape of the page.
Column {
    id: root

    spacing: 12

    component Block: UI.Shimmer {
        required property real blockHeight
        height: blockHeight
        box: true
        boxWidth: width
        boxHeight: blockHeight
        radius: 12
    }

    Block { width: root.width; blockHeight: 227 }
    UI.Text { text: "توضیحات"; type: TextType.H5 }
    Block { width: root.width; blockHeight: 186 }
    Block { width: root.width; blockHeight: 83 }
    UI.Text { text: "فایل تکلیف"; type: TextType.H5 }
    Block { width: root.width; blockHeight: 83 }
}
