import QtQuick
import QtTest
import Nivaro.Core
import Nivaro.UiKit as UI

TestCase {
    id: root
    name: "Inputs"
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component { id: inputComponent; UI.TextInput { width: 300; title: "Field" } }
    Component { id: richComponent; UI.RichTextInput { width: 300 } }

    function typeInto(field, text) {
        field.forceActiveFocus()
        // QtTest types ASCII keys only; other characters arrive as an input method would insert them.
        for (let i = 0; i < text.length; ++i) {
            if (text.charCodeAt(i) < 128)
                keyClick(text[i])
            else
                field.insert(field.cursorPosition, text[i])
        }
    }

    function test_digit_filtering_data() {
        return [
            { tag: "persian digits", filters: [], typed: "۱۲۳", text: "123" },
            { tag: "arabic-indic", filters: [], typed: "a٤", text: "a4" },
            { tag: "persian before number filter", filters: ["number:3"], typed: "۱a۲۳۴", text: "123" },
            { tag: "mobile number", filters: ["mobileNumber"], typed: "۹۱۲", text: "0912" },
        ]
    }

    function test_digit_filtering(data) {
        const input = createTemporaryObject(inputComponent, root, { inputFormatters: data.filters })
        typeInto(input.field, data.typed)
        compare(input.text, data.text)
    }

    function test_rich_input_digits() {
        const input = createTemporaryObject(richComponent, root)
        typeInto(input.field, "x۵")
        compare(input.text, "x5")
    }

    function test_error_and_focus_look() {
        const input = createTemporaryObject(inputComponent, root, { errorText: "wrong", isRequired: true })
        const card = findChild(input, "fieldCard")
        compare(card.border.color, Qt.color("#ED2E2E"))
        verify(findChild(input, "errorText").visible)
        verify(findChild(input, "requiredMarker").visible)
        input.errorText = ""
        input.field.forceActiveFocus()
        compare(card.border.color, Theme.primary.color)
        compare(card.border.width, 2)
        compare(findChild(input, "title").color, Theme.primary.color)
    }

    function test_disabled_input() {
        const input = createTemporaryObject(inputComponent, root, { disabled: true })
        compare(input.opacity, 0.6)
        mouseClick(input.field)
        verify(!input.field.activeFocus)
    }
}
