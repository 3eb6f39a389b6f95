import QtQuick
import QtQuick.Shapes

// Paints `color` over the four corners of its rectangle outside a rounded rectangle of `radius`:
// content cut to round corners on every scene-graph backend (clipping is rectangular only).
Shape {
    id: root

    property color color: "white"
    property real radius: 8
    readonly property real r: Math.max(0, Math.min(radius, width / 2, height / 2))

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
        PathMove { x: root.r; y: 0 }
        PathLine { x: root.width - root.r; y: 0 }
        PathArc { x: root.width; y: root.r; radiusX: root.r; radiusY: root.r }
        PathLine { x: root.width; y: root.height - root.r }
        PathArc { x: root.width - root.r; y: root.height; radiusX: root.r; radiusY: root.r }
        PathLine { x: root.r; y: root.height }
        PathArc { x: 0; y: root.height - root.r; radiusX: root.r; radiusY: root.r }
        PathLine { x: 0; y: root.r }
        PathArc { x: root.r; y: 0; radiusX: root.r; radiusY: root.r }
    }
}
