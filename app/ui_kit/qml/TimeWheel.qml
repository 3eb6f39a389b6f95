pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// Three wheels, hours, minutes and seconds, always left to right; every turn reports "HH:mm:ss".
QQ.Item {
    id: root

    property string time: ""
    property bool ready: false
    signal changed(string time)

    function wheelAt(i) { return wheels.itemAt(i) }
    function report() {
        if (!root.ready)
            return
        root.changed(DatePickerRules.timeText(wheelAt(0).currentIndex, wheelAt(1).currentIndex, wheelAt(2).currentIndex))
    }

    implicitHeight: 180
    QQ.LayoutMirroring.enabled: false
    QQ.LayoutMirroring.childrenInherit: true
    QQ.Component.onCompleted: {
        wheelAt(0).currentIndex = DatePickerRules.hourOf(root.time)
        wheelAt(1).currentIndex = DatePickerRules.minuteOf(root.time)
        wheelAt(2).currentIndex = DatePickerRules.secondOf(root.time)
        root.ready = true
    }

    QQ.Row {
        anchors.centerIn: parent
        spacing: 16
        QQ.Repeater {
            id: wheels
            model: [{ name: "hours", count: 24 }, { name: "minutes", count: 60 }, { name: "seconds", count: 60 }]
            delegate: QQC2.Tumbler {
                id: wheel
                required property var modelData
                objectName: modelData.name
                width: 64
                height: root.height
                model: modelData.count
                visibleItemCount: 5
                activeFocusOnTab: true
                Accessible.name: modelData.name
                onCurrentIndexChanged: root.report()
                delegate: UI.Text {
                    required property int index
                    text: (index < 10 ? "0" : "") + index
                    horizontalAlignment: QQ.Text.AlignHCenter
                    verticalAlignment: QQ.Text.AlignVCenter
                    size: TextSize.S16
                    weight: index === wheel.currentIndex ? TextWeight.Bold : TextWeight.Regular
                    color: index === wheel.currentIndex ? Theme.primary.color : Theme.onSurface
                    opacity: 1.0 - Math.abs(QQC2.Tumbler.displacement) / (wheel.visibleItemCount / 2)
                }
            }
        }
    }
}
