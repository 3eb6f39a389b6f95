import QtQuick
import QtQuick as QQ

// An SVG icon drawn at its display size.
QQ.Image {
    id: root

    property int iconSize: 16

    width: iconSize
    height: iconSize
    sourceSize.width: iconSize * 2
    sourceSize.height: iconSize * 2
    fillMode: QQ.Image.PreserveAspectFit
    smooth: true
    asynchronous: false
}
