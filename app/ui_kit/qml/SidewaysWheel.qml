import QtQuick
import QtQuick as QQ

// Lets the mouse wheel scroll a horizontal row: put it inside the row's ListView or Flickable and
// name that in `flickable`. The vertical wheel (and Shift with it) moves the row
// sideways, towards its later items as the wheel turns down; at either end the wheel goes on to
// the page around it. Clicks pass through.
QQ.MouseArea {
    id: root

    required property QQ.Flickable flickable
    // Pixels per wheel notch (120 units of angle).
    property real notch: 90

    parent: flickable
    anchors.fill: parent
    z: 50
    acceptedButtons: Qt.NoButton
    hoverEnabled: false
    enabled: flickable !== null

    onWheel: (wheel) => {
        const f = root.flickable
        const units = wheel.angleDelta.x !== 0 ? wheel.angleDelta.x : wheel.angleDelta.y
        const pixels = wheel.pixelDelta.x !== 0 ? wheel.pixelDelta.x : wheel.pixelDelta.y
        if (!f || units === 0 && pixels === 0 || f.contentWidth + f.leftMargin + f.rightMargin <= f.width + 1) {
            wheel.accepted = false
            return
        }
        const forward = -(pixels !== 0 ? pixels : units / 120 * root.notch)
        const rtl = f.effectiveLayoutDirection === Qt.RightToLeft
        const left = f.originX - f.leftMargin
        const right = Math.max(left, f.originX + f.contentWidth + f.rightMargin - f.width)
        const x = Math.max(left, Math.min(f.contentX + (rtl ? -forward : forward), right))
        if (Math.abs(x - f.contentX) < 0.5) {
            wheel.accepted = false
            return
        }
        f.cancelFlick()
        f.contentX = x
        wheel.accepted = true
    }
}
