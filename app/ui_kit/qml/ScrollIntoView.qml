pragma Singleton
import QtQuick
import QtQuick as QQ

// Brings a picker's box and what it unfolded fully into the visible part of the enclosing list:
// 300 ms after the tap (once the content has unfolded), over 300 ms. reveal() brings an item the
// keyboard focus moved to into view at once, in every list around it (a row inside a page).
QQ.QtObject {
    id: root

    // Scrolls each enclosing list, innermost first, so that `item` is in view: sideways by the
    // least that shows it whole, up and down to the middle of the list when it is not well inside
    // (a page's bars lie over the ends of its list); an item larger than the list shows its start.
    function reveal(item) {
        const margin = 8
        // What a bar over the lower end of a page's list may cover.
        const lowerBar = 96
        for (let flick = root.flickableOf(item); flick; flick = root.flickableOf(flick)) {
            if (!flick.visible || !flick.contentItem)
                continue
            const box = item.mapToItem(flick.contentItem, 0, 0)
            if (flick.contentHeight > flick.height) {
                let y = flick.contentY
                const bar = flick.height > 3 * lowerBar ? lowerBar : 0
                if (box.y - margin < y || box.y + item.height + bar > y + flick.height)
                    y = box.y + item.height / 2 - flick.height / 2
                if (item.height + 2 * margin > flick.height || box.y - margin < y)
                    y = Math.min(y, box.y - margin)
                const top = flick.originY - flick.topMargin
                const bottom = flick.originY + flick.contentHeight + flick.bottomMargin - flick.height
                flick.contentY = Math.max(top, Math.min(y, Math.max(top, bottom)))
            }
            if (flick.contentWidth > flick.width) {
                let x = flick.contentX
                if (box.x + item.width + margin > x + flick.width)
                    x = box.x + item.width + margin - flick.width
                if (box.x - margin < x)
                    x = box.x - margin
                const left = flick.originX - flick.leftMargin
                const right = flick.originX + flick.contentWidth + flick.rightMargin - flick.width
                flick.contentX = Math.max(left, Math.min(x, Math.max(left, right)))
            }
        }
    }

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
