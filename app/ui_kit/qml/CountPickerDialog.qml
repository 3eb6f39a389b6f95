import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// A number chosen on a wheel between `minimum` and `maximum` in steps of `step`, with its unit;
// show() resolves with the number on "Apply", undefined when closed otherwise.
UI.Dialog {
    id: root
    accessibleName: root.title

    property string title: ""
    property int minimum: 0
    property int maximum: 10
    property int step: 1
    property int value: minimum
    property string unit: ""
    readonly property int count: Math.max(1, Math.floor((maximum - minimum) / Math.max(1, step)) + 1)

    onAboutToShow: wheel.currentIndex = Math.max(0, Math.min(count - 1, Math.round((value - minimum) / Math.max(1, step))))

    QQ.Column {
        width: root.availableWidth
        spacing: 12
        UI.Text { text: root.title; size: TextSize.S16; weight: TextWeight.Bold }
        QQ.Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            QQC2.Tumbler {
                id: wheel
                objectName: "countWheel"
                width: 80
                height: 150
                visibleItemCount: 3
                model: root.count
                activeFocusOnTab: true
                Accessible.name: root.title
                delegate: UI.Text {
                    required property int index
                    text: String(root.minimum + index * root.step)
                    horizontalAlignment: QQ.Text.AlignHCenter
                    verticalAlignment: QQ.Text.AlignVCenter
                    size: TextSize.S18
                    weight: index === wheel.currentIndex ? TextWeight.Bold : TextWeight.Regular
                    color: index === wheel.currentIndex ? Theme.primary.color : Theme.onSurface
                }
            }
            UI.Text { anchors.verticalCenter: parent.verticalCenter; text: root.unit; size: TextSize.S16 }
        }
        UI.Button {
            objectName: "countApply"
            width: parent.width
            text: Localization.text("Apply", "اعمال")
            action: () => root.pop(root.minimum + wheel.currentIndex * root.step)
        }
    }
}
