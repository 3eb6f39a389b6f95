pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// The layer the application installs over everything; it draws every notice of SnackBar.show.
// One notice of a kind at a time: a notice of a kind already on screen takes its place and starts
// its three seconds again (the same text again only extends it). A notice slides in (300 ms),
// stays 3 s and slides out; notices of different kinds sit one above the other. Narrower than
// 800 px the notice spans the bottom and slides up; from 800 px it is a 450-wide card at the
// bottom end corner that slides in from the left. Both keep above the page's own bottom controls
// (SnackBar.bottomClearance).
QQ.Item {
    id: root

    property real topInset: 0
    property real bottomInset: 0
    readonly property bool compact: width < 800
    readonly property int count: entries.children.length
    readonly property real clearance: SnackBar.bottomClearance
    // The layer spans the window only to place the notices: the pointer goes through it to
    // whatever lies below (over an open dialog, the window's popup layer would otherwise swallow
    // the wheel here, and a sheet or dialog under it would not scroll). The notices still take it.
    containmentMask: QQ.Item {}

    QQ.Component.onCompleted: SnackBar.attachHost()
    QQ.Component.onDestruction: SnackBar.detachHost()

    QQ.Connections {
        target: SnackBar
        function onShown(message, type) {
            for (let i = 0; i < entries.children.length; ++i) {
                const n = entries.children[i]
                if (n.type === type) {
                    n.message = message
                    n.restart()
                    return
                }
            }
            entry.createObject(entries, { message: message, type: type })
        }
    }

    QQ.Item {
        id: entries
        anchors.fill: parent
        containmentMask: QQ.Item {}
    }

    QQ.Component {
        id: entry
        UI.SnackBarNotice {
            id: notice
            objectName: "snackBarNotice"
            // 0 hidden, 1 fully in.
            property real slide: 0
            property bool leaving: false

            compact: root.compact
            // Above the page's bottom controls the notice is clear of the window's safe inset.
            bottomInset: root.clearance > 0 ? 0 : root.bottomInset
            width: compact ? root.width : 450
            height: implicitHeight
            readonly property real restX: compact ? 0 : (Localization.isRtl ? 16 : root.width - width - 16)
            // Notices of other kinds that came earlier sit below this one.
            readonly property int slot: {
                let k = 0
                for (let i = 0; i < entries.children.length && entries.children[i] !== notice; ++i)
                    k += entries.children[i].leaving ? 0 : 1
                return k
            }
            readonly property real lift: root.clearance + slot * (height + 8)
            readonly property real restY: compact ? root.height - height - lift
                                                  : root.height - height - 16 - root.bottomInset - lift
            x: compact ? 0 : restX - (1 - slide) * width
            opacity: compact ? 1 : slide
            y: compact ? restY + (1 - slide) * height : restY

            function dismissAnimated() {
                if (leaving)
                    return
                leaving = true
                life.stop()
                outro.start()
            }

            // Shown again while on screen: back in, three seconds from now.
            function restart() {
                leaving = false
                outro.stop()
                progressAnim.stop()
                progress = 0
                life.restart()
            }

            onCloseRequested: dismissAnimated()

            QQ.SequentialAnimation {
                id: life
                running: true
                QQ.NumberAnimation { target: notice; property: "slide"; to: 1; duration: 300; easing.type: QQ.Easing.OutCubic }
                QQ.ScriptAction { script: progressAnim.start() }
                QQ.PauseAnimation { duration: 3000 }
                QQ.ScriptAction { script: notice.dismissAnimated() }
            }
            QQ.NumberAnimation {
                id: progressAnim
                target: notice
                property: "progress"
                from: 0
                to: 1
                duration: 3000
            }
            QQ.SequentialAnimation {
                id: outro
                QQ.NumberAnimation { target: notice; property: "slide"; to: 0; duration: 300; easing.type: QQ.Easing.InCubic }
                QQ.ScriptAction { script: notice.destroy() }
            }

            // Swipe: down when compact, towards the end side when wide. A swipe that carries the
            // notice off removes it at once; any other vertical drag ending on a compact notice
            // dismisses it animated.
            QQ.DragHandler {
                id: drag
                target: null
                xAxis.enabled: !notice.compact
                yAxis.enabled: notice.compact
                onActiveChanged: {
                    if (active)
                        return
                    const t = translation
                    if (notice.compact) {
                        if (t.y > 20)
                            notice.destroy()
                        else if (Math.abs(t.y) > 0)
                            notice.dismissAnimated()
                    } else {
                        const towardsEnd = Localization.isRtl ? t.x < -20 : t.x > 20
                        if (towardsEnd)
                            notice.destroy()
                    }
                }
            }
        }
    }
}
