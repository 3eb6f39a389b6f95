import QtQuick
import QtTest
import Nivaro.Core
import Nivaro.Info

TestCase {
    id: root
    name: "InfoSheets"
    when: windowShown
    visible: true
    width: 400
    height: 800

    Component { id: contactComponent; ContactUsBottomSheet {} }
    Component { id: termsItemComponent; TermsItem { width: 300 } }

    // The support unit's message button is drawn at 60 % and does not react; the registration
    // unit's one is enabled. Both show the configured numbers.
    function test_contact_buttons() {
        const sheet = createTemporaryObject(contactComponent, root)
        sheet.show()
        tryVerify(() => sheet.opened)
        const support = findChild(sheet.contentItem, "supportCard")
        const registration = findChild(sheet.contentItem, "registrationCard")
        verify(support && registration)
        compare(support.number, ContactInfo.supportPhone)
        compare(registration.number, ContactInfo.supportMobile)
        const disabledButton = findChild(support, "messageButton")
        compare(disabledButton.opacity, 0.6)
        verify(disabledButton.disabled)
        const enabledButton = findChild(registration, "messageButton")
        compare(enabledButton.opacity, 1)
        verify(!enabledButton.disabled)
        sheet.close()
    }

    function test_terms_text_shrinks_to_its_limit_data() {
        const longText = "متن بلند قوانین که باید در سه خط جا شود ".repeat(4)
        return [
            { tag: "short text keeps its size", text: "متن کوتاه", limit: 3, shrunk: false },
            { tag: "long text shrinks", text: longText, limit: 3, shrunk: true }
        ]
    }
    function test_terms_text_shrinks_to_its_limit(data) {
        const item = createTemporaryObject(termsItemComponent, root, { title: "مقدمه", text: data.text, lineLimit: data.limit })
        const body = findChild(item, "termsText")
        const plain = createTemporaryObject(termsItemComponent, root, { text: "کوتاه" })
        const styleSize = findChild(plain, "termsText").font.pixelSize
        compare(item.shrunk, data.shrunk)
        verify(body.lineCount <= data.limit, "within the line limit")
        if (data.shrunk) {
            verify(body.font.pixelSize < styleSize, "drawn smaller than its style")
            verify(body.font.pixelSize >= 8)
        } else {
            compare(body.font.pixelSize, styleSize)
        }
    }
}
