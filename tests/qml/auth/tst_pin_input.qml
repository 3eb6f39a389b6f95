import QtQuick
import QtTest
import Nivaro.Core
import Nivaro.Auth

TestCase {
    id: root
    name: "PinInput"
    when: windowShown
    visible: true
    width: 500
    height: 200

    Component { id: pinComponent; PinInput {} }
    SignalSpy { id: completedSpy; signalName: "codeCompleted" }
    SignalSpy { id: editedSpy; signalName: "edited" }

    function makePin(props) {
        const pin = createTemporaryObject(pinComponent, root, props || {})
        completedSpy.clear()
        editedSpy.clear()
        completedSpy.target = pin
        editedSpy.target = pin
        return pin
    }
    function field(pin) { return findChild(pin, "pinField") }

    // The completion comes with the fifth digit, without any other key.
    function test_completes_on_fifth_digit() {
        const pin = makePin()
        tryVerify(() => pin.focused, 1000, "takes the focus at once")
        keyClick(Qt.Key_1); keyClick(Qt.Key_2); keyClick(Qt.Key_3); keyClick(Qt.Key_4)
        compare(completedSpy.count, 0)
        compare(editedSpy.count, 4)
        compare(editedSpy.signalArguments[3][0], "1234")
        keyClick(Qt.Key_5)
        compare(completedSpy.count, 1)
        compare(completedSpy.signalArguments[0][0], "12345")
        // A sixth digit is refused and does not complete again.
        keyClick(Qt.Key_6)
        compare(field(pin).text, "12345")
        compare(completedSpy.count, 1)
        // Taking a digit away and typing it again completes again.
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_7)
        compare(completedSpy.count, 2)
        compare(completedSpy.signalArguments[1][0], "12347")
    }

    function test_digits_only_data() {
        return [
            { tag: "letters", typed: "a1b2", expected: "12" },
            { tag: "persian digits", typed: "۱۲۳", expected: "123" },
            { tag: "pasted long", typed: "1234567", expected: "12345" }
        ]
    }
    function test_digits_only(data) {
        const pin = makePin()
        field(pin).insert(0, data.typed)
        compare(field(pin).text, data.expected)
        compare(completedSpy.count, data.expected.length === 5 ? 1 : 0)
    }

    // The caller's text is shown, is not an edit, and does not complete.
    function test_programmatic_text() {
        const pin = makePin({ text: "12" })
        compare(field(pin).text, "12")
        pin.text = "54321"
        compare(field(pin).text, "54321")
        compare(completedSpy.count, 0)
        compare(editedSpy.count, 0)
        pin.text = ""
        compare(field(pin).text, "")
    }

    function test_cells_and_cursor() {
        const pin = makePin()
        tryVerify(() => pin.focused)
        keyClick(Qt.Key_4)
        compare(findChild(pin, "pinCell0").border.color, Theme.primary.color)
        compare(findChild(pin, "pinCell1").border.width, 2.5)
        compare(String(findChild(pin, "pinCell2").border.color), "#909090")
        // Left to right whatever the language: the first digit is in the leftmost cell.
        verify(findChild(pin, "pinCell0").x < findChild(pin, "pinCell4").x)
    }

    function test_read_only() {
        const pin = makePin({ readOnly: true, text: "12" })
        keyClick(Qt.Key_3)
        compare(field(pin).text, "12")
        compare(findChild(pin, "pinCell0").border.width, 2)
        compare(String(findChild(pin, "pinCell4").border.color), "#adadad")
    }
}
