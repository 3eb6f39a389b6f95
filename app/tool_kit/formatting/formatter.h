#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace nivaro {

// The content of a text field: its text and its selection (start == end is a caret).
struct TextEditingValue {
    QString text;
    int selectionStart = 0;
    int selectionEnd = 0;

    static TextEditingValue collapsedAtEnd(const QString& text) {
        return {text, int(text.size()), int(text.size())};
    }
    bool operator==(const TextEditingValue&) const = default;
};

// One input filter: gets the field's previous value and the proposed one, returns what to keep.
using TextInputFormatter =
    std::function<TextEditingValue(const TextEditingValue& oldValue, const TextEditingValue& newValue)>;

// Input filters shared by the text fields. A field applies its list in order on every edit.
class Formatter {
public:
    // Persian (U+06F0..U+06F9) and Arabic-Indic (U+0660..U+0669) digits become ASCII digits.
    static const QList<TextInputFormatter>& perDigitToEng();
    // Only 0-9, then cut to maxLength characters.
    static QList<TextInputFormatter> number(int maxLength);
    // number(11), then the rule that makes a number typed into an empty field start with "09".
    static const QList<TextInputFormatter>& mobileNumber();
    // Only the ASCII and Persian letters, their marks and the space; cut to 50 characters.
    static QList<TextInputFormatter> letter();

    static TextEditingValue apply(const QList<TextInputFormatter>& filters, const TextEditingValue& oldValue,
                                  const TextEditingValue& newValue);

    // The single steps, exposed for tests and for the QML bridge.
    static TextEditingValue persianDigitToEnglish(const TextEditingValue& oldValue,
                                                  const TextEditingValue& newValue);
    static TextEditingValue mobileNumberRule(const TextEditingValue& oldValue,
                                             const TextEditingValue& newValue);
    static bool isLetter(char32_t c);
};

} // namespace nivaro
