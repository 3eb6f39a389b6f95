import QtQuick
import QtQuick as QQ
import QtQuick.Window as QW

// A slow two-step beat for "live" markers and blinking cursors, driven by a timer rather than an
// animation: the picture changes twice per period instead of every frame, so an idle screen lets
// the render loop rest. It beats only while it is on screen in a window that is shown.
QQ.Item {
    id: root

    property bool running: true
    property int interval: 700
    // Which half of the beat it is in.
    property bool high: true
    readonly property bool beating: beat.running

    width: 0
    height: 0
    onBeatingChanged: if (!beating) high = true

    QQ.Timer {
        id: beat
        interval: root.interval
        repeat: true
        running: root.running && root.visible && root.QW.Window.window !== null
                 && root.QW.Window.visibility !== QW.Window.Minimized && root.QW.Window.visibility !== QW.Window.Hidden
        onTriggered: root.high = !root.high
    }
}
