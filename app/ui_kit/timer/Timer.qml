import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.Timer
import Nivaro.UiKit as UI

// A countdown of `seconds`, read left to right whatever the language, with digits that slide
// down as they change. The time comes from a monotonic clock, so a busy screen never slows it;
// a new `seconds` (or `syncKey`) starts it over from there, and `done` is signalled once each
// time it reaches zero.
QQ.Item {
    id: root

    property int seconds: 0
    property int syncKey: 0
    signal done()
    property int font: TextFont.Auto
    // Predicates of the remaining seconds: whether minutes and seconds are shown.
    property var shouldShowMinutes: null
    property var shouldShowSeconds: null
    property color color: Theme.onBackground
    readonly property int remaining: clock.remaining
    readonly property string shown: _text(clock.remaining)

    function _two(n) { return n < 10 ? "0" + n : "" + n }
    function _text(total) {
        const h = Math.floor(total / 3600)
        const m = Math.floor((total % 3600) / 60)
        const s = total % 60
        let text = h > 0 ? _two(h) : ""
        if (typeof root.shouldShowMinutes === "function" ? root.shouldShowMinutes.call(null, total) : true)
            text += (text.length > 0 ? ":" : "") + _two(m)
        if (typeof root.shouldShowSeconds === "function" ? root.shouldShowSeconds.call(null, total) : true)
            text += (text.length > 0 ? ":" : "") + _two(s)
        return text
    }

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: root.shown

    CountdownClock {
        id: clock
        seconds: root.seconds
        syncKey: root.syncKey
        onDone: root.done()
    }

    QQ.Row {
        id: row
        anchors.centerIn: parent
        // Left to right in a mirrored (Persian) layout as well.
        QQ.LayoutMirroring.enabled: false
        layoutDirection: Qt.LeftToRight
        QQ.Repeater {
            model: root.shown.length
            delegate: QQ.Item {
                id: slot
                required property int index
                readonly property string ch: root.shown.charAt(index)
                width: label.implicitWidth
                height: label.implicitHeight
                clip: true
                UI.Text {
                    id: label
                    text: slot.ch
                    size: TextSize.S14
                    weight: TextWeight.Bold
                    textFont: root.font
                    color: root.color
                    // Each new digit drops in from above.
                    onTextChanged: drop.restart()
                    QQ.NumberAnimation on y {
                        id: drop
                        running: false
                        from: -label.implicitHeight
                        to: 0
                        duration: 250
                        easing.type: QQ.Easing.OutCubic
                    }
                }
            }
        }
    }
}
