pragma Singleton
import QtQuick
import QtQuick as QQ

// Brings a picker's box and what it unfolded fully into the visible part of the enclosing list:
// 300 ms after the tap (once the content has unfolded), over 300 ms.
QQ.QtObject {
    id: root

    function flickableOf(item) {
        for (let p = item ? item.parent : null; p; p = p.parent) {
            if (p.contentY !== undefined && p.contentHeight !== undefined && p.flick !== undefined)
                return p
        }
        return null
    }
    function request(top, bottom) {
        const flick = root.flickableOf(top)
        if (!flick)
            return
        const timer = Qt.createQmlObject("import QtQuick; Timer { interval: 300 }", flick)
        timer.triggered.connect(() => {
            timer.destroy()
            if (!top || !bottom)
                return
            const start = top.mapToItem(flick.contentItem, 0, 0).y
            const end = bottom.mapToItem(flick.contentItem, 0, bottom.height).y
            let target = flick.contentY
            if (end > flick.contentY + flick.height)
                target = end - flick.height
            if (start < target)
                target = start
            target = Math.max(flick.originY, Math.min(target, flick.originY + flick.contentHeight - flick.height))
            const anim = Qt.createQmlObject("import QtQuick; NumberAnimation { property: 'contentY'; duration: 300; easing.type: Easing.InOutCubic }", flick)
            anim.target = flick
            anim.to = target
            anim.finished.connect(() => anim.destroy())
            anim.start()
        })
        timer.start()
    }
}
