import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// The transactions page while it loads.
Column {
    id: root

    spacing: 16

    UI.Shimmer {
        width: root.width
        height: 176
        box: true
        boxWidth: root.width
        boxHeight: 176
        radius: 24
    }
    Row {
        spacing: 16
        UI.Text { text: "تراکنش های آنلاین"; type: TextType.BodyLg }
        UI.Text { text: "صورت های مالی"; type: TextType.BodyLg; color: Theme.outlineBold }
    }
    Repeater {
        model: 3
        delegate: UI.Shimmer {
            width: root.width
            height: 85
            box: true
            boxWidth: root.width
            boxHeight: 85
            radius: 12
        }
    }
}
