import QtQuick
import QtQuick as QQ
import Nivaro.UiBase

// A bundled picture ("assets/..."), optionally tinted, fitted into its box.
QQ.Image {
    id: root

    property string path: ""
    property var color: undefined
    // QQ.Image.PreserveAspectFit (contain), PreserveAspectCrop (cover) or Stretch (fill).
    property int fit: QQ.Image.PreserveAspectFit

    source: path === "" ? "" : (color !== undefined ? UiKitStyle.tint(color, path) : "qrc:/" + path)
    fillMode: fit
    sourceSize.width: width > 0 ? width * 2 : undefined
    sourceSize.height: height > 0 ? height * 2 : undefined
    smooth: true
}
