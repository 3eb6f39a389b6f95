pragma Singleton
import QtQuick
import QtQuick as QQ

// Scrolling by keys: the arrows a line, Page Up and Page Down nine tenths of a screen, Home and
// End to either end. Used by the pages (the focused list, else the page's main list) and sheets.
QQ.QtObject {
    id: root

    readonly property real lineStep: 60

    function isFlickable(item) {
        return item && item.contentY !== undefined && item.contentHeight !== undefined && item.flick !== undefined
    }
    function scrollsVertically(flick) {
        return root.isFlickable(flick) && flick.visible && flick.contentHeight + flick.topMargin + flick.bottomMargin > flick.height + 1
    }
    function scrollsSideways(flick) {
        return root.isFlickable(flick) && flick.visible && flick.contentWidth + flick.leftMargin + flick.rightMargin > flick.width + 1
    }
    // The nearest enclosing list that scrolls vertically (the item itself included).
    function enclosing(item) {
        for (let p = item; p; p = p.parent) {
            if (root.scrollsVertically(p))
                return p
        }
        return null
    }
    // The largest visible list under `item` that scrolls vertically: a page's main list.
    function mainOf(item) {
        let best = null
        const visit = (node, depth) => {
            if (!node || !node.visible || depth > 14)
                return
            if (root.scrollsVertically(node) && (!best || node.width * node.height > best.width * best.height))
                best = node
            const kids = node.children
            for (let i = 0; i < kids.length; ++i)
                visit(kids[i], depth + 1)
        }
        visit(item, 0)
        return best
    }
    // Moves `flick` for the key of `event`; true when the key is one of the scrolling keys and the
    // list scrolls that way.
    function scroll(flick, event) {
        if (!flick || (event.modifiers & (Qt.AltModifier | Qt.ControlModifier)))
            return false
        const vertical = root.scrollsVertically(flick)
        const sideways = !vertical && root.scrollsSideways(flick)
        if (!vertical && !sideways)
            return false
        const page = (vertical ? flick.height : flick.width) * 0.9
        let delta = 0
        let toEnd = 0
        switch (event.key) {
        case Qt.Key_Up: delta = vertical ? -root.lineStep : 0; break
        case Qt.Key_Down: delta = vertical ? root.lineStep : 0; break
        case Qt.Key_Left: delta = sideways ? -root.lineStep : 0; break
        case Qt.Key_Right: delta = sideways ? root.lineStep : 0; break
        case Qt.Key_PageUp: delta = -page; break
        case Qt.Key_PageDown: delta = page; break
        case Qt.Key_Home: toEnd = -1; break
        case Qt.Key_End: toEnd = 1; break
        default: return false
        }
        if (delta === 0 && toEnd === 0)
            return false
        if (vertical) {
            const top = flick.originY - flick.topMargin
            const bottom = Math.max(top, flick.originY + flick.contentHeight + flick.bottomMargin - flick.height)
            const y = toEnd < 0 ? top : toEnd > 0 ? bottom : flick.contentY + delta
            flick.cancelFlick()
            flick.contentY = Math.max(top, Math.min(y, bottom))
        } else {
            const left = flick.originX - flick.leftMargin
            const right = Math.max(left, flick.originX + flick.contentWidth + flick.rightMargin - flick.width)
            // The arrows move the way they point; Page keys, Home and End follow the reading
            // direction (right to left, a row starts at its right end).
            const rtl = flick.effectiveLayoutDirection === Qt.RightToLeft
            const arrow = event.key === Qt.Key_Left || event.key === Qt.Key_Right
            const d = rtl && !arrow ? -delta : delta
            const x = toEnd !== 0 ? ((toEnd < 0) !== rtl ? left : right) : flick.contentX + d
            flick.cancelFlick()
            flick.contentX = Math.max(left, Math.min(x, right))
        }
        return true
    }
}
