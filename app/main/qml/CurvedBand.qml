import QtQuick
import QtQuick as QQ
import QtQuick.Shapes as QS

// A band whose top edge is a gentle wave; the rest is a plain rectangle.
QQ.Item {
    id: root

    property color color: "black"
    property real curveDepth: 40

    QS.Shape {
        anchors.fill: parent
        antialiasing: true

        QS.ShapePath {
            strokeWidth: -1
            fillColor: root.color
            startX: 0
            startY: root.curveDepth
            QQ.PathQuad {
                x: root.width * 0.5
                y: root.curveDepth * 0.5
                controlX: root.width * 0.25
                controlY: -root.curveDepth * 0.2
            }
            QQ.PathQuad {
                x: root.width
                y: 0
                controlX: root.width * 0.75
                controlY: root.curveDepth * 1.2
            }
            QQ.PathLine { x: root.width; y: root.height }
            QQ.PathLine { x: 0; y: root.height }
            QQ.PathLine { x: 0; y: root.curveDepth }
        }
    }
}
