import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// The exam view while its questions load: the same frame with grey boxes in place of the data.
// Nothing in it reacts to input.
Item {
    id: root
    objectName: "examShimmer"

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        width: Math.min(parent.width - 24, 600)
        spacing: 12
        UI.Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "آزمون آنلاین"
            size: TextSize.S18
            weight: TextWeight.Bold
        }
        UI.Shimmer { anchors.horizontalCenter: parent.horizontalCenter; box: true; boxWidth: 180; boxHeight: 16; radius: 4 }
        UI.Card {
            width: parent.width
            height: 170
            color: Theme.surface
            borderRadius: 16
            Column {
                anchors.fill: parent
                anchors.margins: 14
                spacing: 10
                Repeater {
                    model: ["نام: ", "نام خانوادگی: ", "تعداد سوالات: ", "زمان شروع : ", "زمان باقیمانده :"]
                    delegate: Row {
                        required property string modelData
                        spacing: 8
                        UI.Text { text: modelData; size: TextSize.S12 }
                        UI.Shimmer { box: true; boxWidth: 90; boxHeight: 12; radius: 4 }
                    }
                }
            }
        }
        UI.Card {
            width: parent.width
            height: Math.min(root.height - 360, 750)
            borderRadius: 16
            color: Theme.surface
            Column {
                anchors.fill: parent
                anchors.margins: 14
                spacing: 12
                Repeater {
                    model: 4
                    delegate: UI.Shimmer { box: true; boxWidth: parent.width; boxHeight: 44; radius: 12 }
                }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 40
            Repeater {
                model: ["قبلی", "پاسخ برگ", "بعدی", "پایان آزمون", " توضیحات "]
                delegate: UI.Text { required property string modelData; text: modelData; color: Theme.outlineBold }
            }
        }
    }
}
