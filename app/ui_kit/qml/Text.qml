pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.ToolKit

// Every label of the client: a type, or a size and weight pair, a font kind and a theme colour.
// `text` is shown exactly as it is: markup in it (service text may look like markup) is never
// interpreted, so it can neither change the look nor make the client fetch an address. A place
// meant to render markup sets `markup` instead; it renders without any picture from outside.
// Like the toolkit's text, it wraps by default; only places that limit their lines elide.
QQ.Text {
    id: root

    property string markup: ""
    readonly property string safeMarkup: markup !== "" ? UiKitStyle.withoutRemoteResources(markup) : ""

    property int type: TextType.None
    property int size: TextSize.S14
    property int minSize: TextSize.S8
    property int weight: TextWeight.Regular
    property int textFont: TextFont.Auto
    property bool animated: false
    property bool autoSize: false
    property color decorationColor: color

    readonly property var resolved: TextStyles.style(type, size, weight, textFont, Localization.fontFamily)

    text: safeMarkup
    // Rich only while the shown text is the cleaned markup, whatever else a caller binds.
    textFormat: safeMarkup !== "" && text === safeMarkup ? QQ.Text.RichText : QQ.Text.PlainText
    color: Theme.onSurface
    font.family: resolved.family
    font.pixelSize: resolved.pixelSize
    font.weight: resolved.weight
    fontSizeMode: autoSize ? QQ.Text.Fit : QQ.Text.FixedSize
    minimumPixelSize: TextStyles.pixels(minSize)
    // Texts wrap within their width; a place that limits its lines sets maximumLineCount, and
    // the last line is then cut with an ellipsis.
    wrapMode: QQ.Text.Wrap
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
