import QtQuick
import QtQuick as QQ

// Scrolls every list around the item that takes the keyboard focus so that the item shows whole:
// Tab walks into cards below the fold and into the off-screen cards of horizontal rows.
QQ.Item {
    id: root

    readonly property QQ.Item focusItem: root.QQ.Window.activeFocusItem
    // The height at the window's foot that a bar covers (the tab bar): lists reveal above it.
    property real bottomInset: 0

    function reveal(item) {
        for (let p = item.parent; p; p = p.parent) {
            if (p.contentItem === undefined || p.contentX === undefined || p.contentY === undefined
                    || p.flick === undefined)
                continue
            const at = item.mapToItem(p.contentItem, 0, 0)
            if (p.contentWidth > p.width + 1) {
                let x = p.contentX
                if (at.x + item.width > x + p.width)
                    x = at.x + item.width - p.width
                if (at.x < x)
                    x = at.x
                p.contentX = Math.max(p.originX - p.leftMargin,
                                      Math.min(x, p.originX + p.contentWidth + p.rightMargin - p.width))
            }
            if (p.contentHeight > p.height + 1) {
                const windowHeight = root.QQ.Window.height
                const covered = Math.max(0, p.mapToItem(null, 0, p.height).y - (windowHeight - root.bottomInset))
                const shown = Math.max(item.height, p.height - covered)
                let y = p.contentY
                if (at.y + item.height > y + shown)
                    y = at.y + item.height - shown
                if (at.y < y)
                    y = at.y
                p.contentY = Math.max(p.originY - p.topMargin,
                                      Math.min(y, p.originY + p.contentHeight + p.bottomMargin - p.height))
            }
        }
    }

    onFocusItemChanged: {
        // Only what Tab reaches: a text field given focus by a tap is already where the pointer is.
        if (root.focusItem && root.focusItem.activeFocusOnTab)
            root.reveal(root.focusItem)
    }
}
