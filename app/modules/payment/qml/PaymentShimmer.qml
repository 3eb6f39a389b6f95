import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// The payment page while its first checkout loads.
Column {
    id: root

    spacing: 12

    Repeater {
        model: [{ title: "اطلاعات خرید", height: 73 }, { title: "اطلاعات پرداخت", height: 140 }, { title: "کد تخفیف", height: 52 }]
        delegate: Column {
            required property var modelData
            width: root.width
            spacing: 8
            UI.Text {
                text: modelData.title
                type: TextType.H5
            }
            UI.Shimmer {
                width: parent.width
                height: modelData.height
                box: true
                boxWidth: parent.width
                boxHeight: modelData.height
                radius: 12
            }
        }
    }
}
