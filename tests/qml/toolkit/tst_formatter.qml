import QtQuick
import QtTest
import Nivaro.Core

// The C++ filters and conversions as text inputs and cards reach them.
TestCase {
    id: root
    name: "Formatter"

    function test_filters_data() {
        return [
            { tag: "persian digits", name: "digits", oldText: "1", newText: "1۲", expected: "12" },
            { tag: "otp", name: "number:5", oldText: "", newText: "12a3456", expected: "12345" },
            { tag: "mobile 9", name: "mobileNumber", oldText: "", newText: "9", expected: "09" },
            { tag: "mobile 5", name: "mobileNumber", oldText: "", newText: "5", expected: "095" },
            { tag: "letter", name: "letter", oldText: "", newText: "Ali-2", expected: "Ali" },
        ]
    }

    function test_filters(data) {
        compare(Formatter.filter(data.name, data.oldText, data.newText), data.expected)
    }

    function test_conversions() {
        compare(Formatter.priceToText("1234567"), "1,234,567")
        compare(Formatter.byteToText(1048576), "1.00 MB")
        compare(Formatter.gregorianToJalali("2024-03-20 10:30:00"), "1403/01/01 10:30:00")
        verify(Formatter.isMobileNumber("09121234567"))
        verify(!Formatter.isMobileNumber("02112345678"))
    }

    function test_platformDialogsSingleton() {
        verify(PlatformDialogs !== null)
        verify(!PlatformDialogs.launchUrl("file:///etc/passwd"))
    }
}
