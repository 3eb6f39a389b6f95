import QtQuick
import QtQuick.Shapes

// Paints `color` over everything of its square that lies outside the circle `inset` in from its
// edges. Round pictures this way work on every scene-graph backend (the software one has no
// masks or shader effects).
Shape {
    id: root

    property color color: "white"
    property real inset: 0
    readonly property real radius: Math.max(0, Math.min(width, height) / 2 - inset)

    ShapePath {
        fillColor: root.color
        strokeWidth: -1
        fillRule: ShapePath.OddEvenFill
        // The outer edge lies a pixel outside, so that its smoothing shows nothing of the content.
        startX: -1
        startY: -1
        PathLine { x: root.width + 1; y: -1 }
        PathLine { x: root.width + 1; y: root.height + 1 }
        PathLine { x: -1; y: root.height + 1 }
        PathLine { x: -1; y: -1 }
        PathMove { x: root.width / 2; y: root.height / 2 - root.radius }
        PathArc { x: root.width / 2; y: root.height / 2 + root.radius; radiusX: root.radius; radiusY: root.radius }
        PathArc { x: root.width / 2; y: root.height / 2 - root.radius; radiusX: root.radius; radiusY: root.radius }
    }
}
