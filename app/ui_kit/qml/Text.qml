pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.ToolKit

// Every label of the client: a type, or a size and weight pair, a font kind and a theme colour.
QQ.Text {
    id: root

    property int type: TextType.None
    property int size: TextSize.S14
    property int minSize: TextSize.S8
    property int weight: TextWeight.Regular
    property int textFont: TextFont.Auto
    property bool animated: false
    property bool autoSize: false
    property color decorationColor: color

    readonly property var resolved: TextStyles.style(type, size, weight, textFont, Localization.fontFamily)

    color: Theme.onSurface
    font.family: resolved.family
    font.pixelSize: resolved.pixelSize
    font.weight: resolved.weight
    fontSizeMode: autoSize ? QQ.Text.Fit : QQ.Text.FixedSize
    minimumPixelSize: TextStyles.pixels(minSize)
    wrapMode: autoSize ? QQ.Text.WordWrap : QQ.Text.NoWrap
    elide: QQ.Text.ElideRight

    QQ.Behavior on color {
        enabled: root.animated
        QQ.ColorAnimation { duration: 200 }
    }
    QQ.Behavior on font.pixelSize {
        enabled: root.animated
        QQ.NumberAnimation { duration: 200 }
    }
}
