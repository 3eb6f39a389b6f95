import QtQuick
import QtQuick as QQ
import QtQuick.Shapes as QS

// The curved-bottom shape: straight down to h - curveHeight, a quadratic curve through the
// control point (w/2, h + curveHeight) to the other side, and back up. Drawn filled with `color`,
// since clipping to a path needs shaders the software renderer lacks.
QS.Shape {
    id: root

    property int curveHeight: 20
    property color color: "#17A2B8"

    QS.ShapePath {
        fillColor: root.color
        strokeColor: "transparent"
        startX: 0
        startY: 0
        PathLine { x: 0; y: root.height - root.curveHeight }
        PathQuad { x: root.width; y: root.height - root.curveHeight; controlX: root.width / 2; controlY: root.height + root.curveHeight }
        PathLine { x: root.width; y: 0 }
        PathLine { x: 0; y: 0 }
    }
}
