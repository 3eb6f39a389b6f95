import QtQuick
import QtTest
import Nivaro.Core
import Nivaro.UiKit as UI

TestCase {
    id: root
    name: "Text"
    when: windowShown
    width: 400
    height: 200

    Component {
        id: textComponent
        UI.Text {}
    }

    function test_styles_data() {
        return [
            { tag: "type wins over size", props: { type: TextType.H3, size: TextSize.S8 }, px: 20, weight: 700 },
            { tag: "size and weight", props: { size: TextSize.S24, weight: TextWeight.Medium }, px: 24, weight: 500 },
            { tag: "defaults", props: {}, px: 14, weight: 400 },
            { tag: "caption", props: { type: TextType.CaptionSm, weight: TextWeight.Bold }, px: 10, weight: 400 },
            { tag: "light", props: { size: TextSize.S30, weight: TextWeight.Light }, px: 30, weight: 200 },
        ]
    }

    function test_styles(data) {
        const t = createTemporaryObject(textComponent, root, data.props)
        compare(t.font.pixelSize, data.px)
        compare(t.font.weight, data.weight)
        compare(t.color, Theme.onSurface)
    }

    function test_font_follows_language() {
        const t = createTemporaryObject(textComponent, root, { text: "x" })
        const before = Localization.code
        compare(t.font.family, Localization.fontFamily)
        const fixed = createTemporaryObject(textComponent, root, { textFont: TextFont.Outfit })
        compare(fixed.font.family, "Outfit")
        verify(Localization.setMode(before === "fa" ? 1 : 2))
        compare(t.font.family, before === "fa" ? "Outfit" : "IranSans")
        compare(fixed.font.family, "Outfit")
        verify(Localization.setMode(before === "fa" ? 2 : 1))
        compare(t.font.family, before === "fa" ? "IranSans" : "Outfit")
    }

    function test_auto_size_keeps_min_size() {
        const t = createTemporaryObject(textComponent, root, {
            text: "a very long label that cannot fit into this box at all", autoSize: true,
            maximumLineCount: 1, width: 40, height: 20, size: TextSize.S20 })
        verify(t.fontSizeMode === Text.Fit)
        compare(t.minimumPixelSize, 8)
    }
}
