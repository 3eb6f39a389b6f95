import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.UiKit as UI

// Minutes and seconds left of the sent code, counted down from `seconds`; `finished` at zero.
QQ.Rectangle {
    id: root
    objectName: "countdown"

    property int seconds: 0
    property int remaining: seconds
    readonly property string label: Math.floor(remaining / 60) + ":" + String(remaining % 60).padStart(2, "0")

    signal finished()

    onSecondsChanged: {
        root.remaining = root.seconds
        if (root.seconds > 0)
            tick.restart()
    }
    QQ.Component.onCompleted: if (root.seconds > 0) tick.start()

    width: 80
    height: 40
    radius: 8
    color: Theme.surfaceHigh
    border.width: 1
    border.color: Theme.outlineLight

    QQ.Timer {
        id: tick
        interval: 1000
        repeat: true
        onTriggered: {
            root.remaining = Math.max(0, root.remaining - 1)
            if (root.remaining === 0) {
                stop()
                root.finished()
            }
        }
    }

    UI.Text {
        objectName: "countdownLabel"
        anchors.centerIn: parent
        text: root.label
        size: TextSize.S16
        weight: TextWeight.Bold
        textFont: TextFont.Outfit
        color: Theme.primary.color
    }
}
