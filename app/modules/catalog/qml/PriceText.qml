import QtQuick
import Nivaro.Core
import Nivaro.Catalog
import Nivaro.UiKit as UI

// A price as it will be charged: the discount price when the product has a discount percent, with
// the full price struck through beside it (or under it, `stacked`).
Flow {
    id: root

    property real price: 0
    property real discountPrice: 0
    property real discountPercent: 0
    property string unit: " تومان"
    property bool stacked: false
    readonly property bool discounted: PriceRule.discounted(discountPercent)
    readonly property real charged: PriceRule.charged(price, discountPrice, discountPercent)
    // Nothing to strike through when the full price is what is charged (a free meeting of a
    // discounted course: 0 and 0).
    readonly property bool struck: discounted && price !== charged

    flow: stacked ? Flow.TopToBottom : Flow.LeftToRight
    spacing: 6

    UI.Text {
        objectName: "chargedPrice"
        text: Formatter.priceToText(String(root.charged)) + root.unit
        type: TextType.BodyMd
        weight: TextWeight.Bold
    }
    UI.Text {
        objectName: "fullPrice"
        visible: root.struck
        text: Formatter.priceToText(String(root.price)) + root.unit
        type: TextType.CaptionMd
        color: Theme.outlineBold
        font.strikeout: true
    }
}
