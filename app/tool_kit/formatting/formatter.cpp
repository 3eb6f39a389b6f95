/*
 * Cleans the content of a text field on each edit by passing it through a list of small filters. A
 * filter takes the old and the proposed value and returns the text to keep together with its
 * selection; apply() chains them, so the order in a list matters. The list builders combine a
 * character filter, a length cut and, for mobile numbers, a prefix rule. Filtering and cutting
 * count whole code points, while selections are kept in UTF-16 units, as QString positions are.
 */
#include "tool_kit/formatting/formatter.h"

#include <algorithm>

namespace nivaro {

namespace {

// Both ranges hold 0 to 9 in order, so the distance from the first code point is the digit: U+06F5
// - U+06F0 = 5 gives '5'.
char16_t asciiDigitOf(char16_t c) {
    if (c >= 0x06F0 && c <= 0x06F9)
        return u'0' + (c - 0x06F0);
    if (c >= 0x0660 && c <= 0x0669)
        return u'0' + (c - 0x0660);
    return c;
}

// Swaps one UTF-16 unit for one, so the length stays the same and selection positions in the text
// remain valid.
QString convertDigits(const QString& text) {
    QString out = text;
    for (QChar& ch : out)
        ch = QChar(asciiDigitOf(ch.unicode()));
    return out;
}

// Keeps the characters `keep` accepts; the selection moves with the characters it sat between.
TextEditingValue keepOnly(const TextEditingValue& value, const std::function<bool(char32_t)>& keep) {
    TextEditingValue out;
    const QList<uint> points = value.text.toUcs4();
    // Position in the original text, in UTF-16 units; a character outside the BMP advances it by
    // two.
    int utf16Pos = 0;
    for (uint cp : points) {
        const int width = QChar::requiresSurrogates(cp) ? 2 : 1;
        const bool kept = keep(char32_t(cp));
        if (kept)
            out.text.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1));
        else {
            // Until the loop ends, out's selection fields hold only the shift, zero or negative.
            // With digits kept, "1a2" and a caret at 2, dropping "a" shifts by -1 and the caret
            // ends at 1, right after "1".
            if (value.selectionStart > utf16Pos)
                out.selectionStart -= std::min(width, value.selectionStart - utf16Pos);
            if (value.selectionEnd > utf16Pos)
                out.selectionEnd -= std::min(width, value.selectionEnd - utf16Pos);
        }
        utf16Pos += width;
    }
    out.selectionStart = std::clamp(value.selectionStart + out.selectionStart, 0, int(out.text.size()));
    out.selectionEnd = std::clamp(value.selectionEnd + out.selectionEnd, 0, int(out.text.size()));
    return out;
}

TextEditingValue cut(const TextEditingValue& value, int maxLength) {
    const QList<uint> points = value.text.toUcs4();
    // A negative limit means no limit. The limit counts code points, so a surrogate pair is never
    // split.
    if (maxLength < 0 || points.size() <= maxLength)
        return value;
    TextEditingValue out;
    out.text = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), maxLength);
    out.selectionStart = std::min(value.selectionStart, int(out.text.size()));
    out.selectionEnd = std::min(value.selectionEnd, int(out.text.size()));
    return out;
}

TextInputFormatter allowDigits() {
    return [](const TextEditingValue&, const TextEditingValue& v) {
        return keepOnly(v, [](char32_t c) { return c >= U'0' && c <= U'9'; });
    };
}

TextInputFormatter lengthLimit(int maxLength) {
    return [maxLength](const TextEditingValue&, const TextEditingValue& v) { return cut(v, maxLength); };
}

} // namespace

TextEditingValue Formatter::persianDigitToEnglish(const TextEditingValue& oldValue,
                                                  const TextEditingValue& newValue) {
    // The inserted part is what the edit added to the previous text.
    QString inserted = newValue.text;
    // Old "12" and new "12۳" leave "۳". An edit that leaves nothing here is returned untouched.
    if (!oldValue.text.isEmpty())
        inserted.remove(oldValue.text);
    if (inserted.isEmpty())
        return newValue;
    // Starting from the new value keeps the field's selection, which still fits because conversion
    // does not change the length.
    TextEditingValue out = newValue;
    out.text.replace(inserted, convertDigits(inserted));
    // A paste into the middle of the old text leaves no single inserted part to find; the field
    // promises ASCII digits to the filters after it, so convert whatever is left as well.
    out.text = convertDigits(out.text);
    return out;
}

// Looks only at the length of the new text, so it also runs when deleting leaves one or two
// characters. "9" becomes "09" and "5" becomes "095"; "0" stays, which lets "09" be deleted step
// by step. Longer text passes unchanged, but the caret moves to the end in every case.
TextEditingValue Formatter::mobileNumberRule(const TextEditingValue&, const TextEditingValue& newValue) {
    const QString& t = newValue.text;
    QString result = t;
    if (t.size() == 1) {
        if (t == QLatin1String("0"))
            result = t;
        else if (t == QLatin1String("9"))
            result = QStringLiteral("09");
        else
            result = QStringLiteral("09") + t;
    } else if (t.size() == 2) {
        // "09" stays "09" and "19" also becomes "09", while "15" becomes "0915".
        result = t.at(1) == QLatin1Char('9') ? QStringLiteral("09") : QStringLiteral("09") + t;
    }
    return TextEditingValue::collapsedAtEnd(result);
}

// Anything outside the ranges and the list below is refused, so digits and punctuation disappear
// from a letter field.
bool Formatter::isLetter(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U' ')
        return true;
    if (c >= 0x0621 && c <= 0x063A)
        return true;
    if (c >= 0x064B && c <= 0x0651)
        return true;
    switch (c) {
    case 0x0641:
    case 0x0642:
    case 0x0644:
    case 0x0645:
    case 0x0646:
    case 0x0647:
    case 0x0648:
    case 0x064A:
    case 0x067E:
    case 0x0686:
    case 0x0698:
    case 0x06A9:
    case 0x06AF:
    case 0x06C0:
    case 0x06CC:
        return true;
    default:
        return false;
    }
}

const QList<TextInputFormatter>& Formatter::perDigitToEng() {
    static const QList<TextInputFormatter> list{&Formatter::persianDigitToEnglish};
    return list;
}

QList<TextInputFormatter> Formatter::number(int maxLength) {
    return {allowDigits(), lengthLimit(maxLength)};
}

const QList<TextInputFormatter>& Formatter::mobileNumber() {
    static const QList<TextInputFormatter> list = [] {
        // The cut to 11 can come before the prefix rule because that rule only lengthens texts of
        // one or two characters, to four at most.
        QList<TextInputFormatter> l = number(11);
        l << &Formatter::mobileNumberRule;
        return l;
    }();
    return list;
}

QList<TextInputFormatter> Formatter::letter() {
    return {
        [](const TextEditingValue&, const TextEditingValue& v) { return keepOnly(v, &Formatter::isLetter); },
        lengthLimit(50)};
}

TextEditingValue Formatter::apply(const QList<TextInputFormatter>& filters, const TextEditingValue& oldValue,
                                  const TextEditingValue& newValue) {
    TextEditingValue value = newValue;
    // Each filter gets the previous filter's output as the new value, but the same old value from
    // before the edit.
    for (const auto& f : filters)
        value = f(oldValue, value);
    return value;
}

} // namespace nivaro
