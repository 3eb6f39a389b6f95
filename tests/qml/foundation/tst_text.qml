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
    Component {
        id: richEditComponent
        TextEdit { textFormat: TextEdit.RichText }
    }
    // Qt's own text, shown as it is, to measure against.
    Component {
        id: plainComponent
        Text { textFormat: Text.PlainText }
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

    // Service text that looks like markup is shown as typed: no bold, no picture fetched.
    function test_service_text_is_shown_as_it_is_data() {
        return [
            { tag: "bold", text: "<b>bold</b> text" },
            { tag: "picture", text: "<img src=\"http://127.0.0.1:9/x.png\" width=\"300\" height=\"300\">" },
            { tag: "line break", text: "one<br>two" },
        ]
    }

    function test_service_text_is_shown_as_it_is(data) {
        const t = createTemporaryObject(textComponent, root, { text: data.text })
        const plain = createTemporaryObject(plainComponent, root, { text: data.text, "font.family": t.font.family,
                                                                  "font.pixelSize": t.font.pixelSize })
        compare(t.implicitWidth, plain.implicitWidth)
        compare(t.implicitHeight, plain.implicitHeight)
        compare(t.lineCount, 1)
    }

    // Markup renders only through `markup`, and without pictures from outside the client.
    function test_markup_renders_without_remote_pictures() {
        const shown = "<b>bold</b>"
        const t = createTemporaryObject(textComponent, root, {
            markup: shown + "<img src=\"http://127.0.0.1:9/x.png\" width=\"300\" height=\"300\">" })
        const plain = createTemporaryObject(plainComponent, root, { text: shown, "font.family": t.font.family,
                                                                  "font.pixelSize": t.font.pixelSize })
        compare(t.textFormat, Text.RichText)
        verify(t.implicitWidth < plain.implicitWidth, "the tags are rendered, not shown")
        verify(t.implicitHeight < 100, "no room for the remote picture: it is gone")
        verify(t.text.indexOf("127.0.0.1") < 0)
        // A bundled picture stays.
        const local = createTemporaryObject(textComponent, root, {
            markup: "<img src=\"qrc:/assets/icons/bold/user.svg\" width=\"48\" height=\"48\">" })
        verify(local.implicitHeight >= 48)
        // Text bound by a caller next to the markup is plain again.
        t.text = shown
        compare(t.textFormat, Text.PlainText)
    }

    function test_without_remote_resources_data() {
        return [
            { tag: "picture", html: "<p>a<img src=\"https://evil.test/a.png\">b</p>", kept: "ab" },
            { tag: "scheme-relative picture", html: "<img src=\"//evil.test/a.png\">c", kept: "c" },
            { tag: "data picture", html: "<img src=\"data:image/png;base64,evil.test\">d", kept: "d" },
            { tag: "table background", html: "<table background=\"http://evil.test/t.png\"><tr><td>e</td></tr></table>", kept: "e" },
            { tag: "cell background", html: "<table><tr><td background=\"http://evil.test/c.png\">f</td></tr></table>", kept: "f" },
            { tag: "body background", html: "<body background=\"http://evil.test/b.png\">g</body>", kept: "g" },
            { tag: "style background", html: "<p style=\"background-image: url(http://evil.test/p.png)\">h</p>", kept: "h" },
            { tag: "linked style sheet", kept: "i",
              html: "<html><head><link rel=\"stylesheet\" href=\"http://evil.test/s.css\"></head><body><p>i</p></body></html>" },
        ]
    }

    function test_without_remote_resources(data) {
        const out = UiKitStyle.withoutRemoteResources(data.html)
        verify(out.indexOf("evil.test") < 0, out)
        // The words stay (the letters alone: tables add frame marks).
        const edit = createTemporaryObject(richEditComponent, root, { text: out })
        compare(edit.getText(0, edit.length).replace(/[^a-z]/g, ""), data.kept)
    }

    function test_auto_size_keeps_min_size() {
        const t = createTemporaryObject(textComponent, root, {
            text: "a very long label that cannot fit into this box at all", autoSize: true,
            maximumLineCount: 1, width: 40, height: 20, size: TextSize.S20 })
        verify(t.fontSizeMode === Text.Fit)
        compare(t.minimumPixelSize, 8)
    }
}
