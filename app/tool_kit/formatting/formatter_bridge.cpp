/*
 * Gives QML one shared object that forwards to Formatter, Convertor and Validator and adds no
 * state of its own. A field edit arrives as two plain strings and a filter name, is wrapped as
 * editing values with the caret at the end, runs through the matching filter list and goes back as
 * text alone, without a selection.
 */
#include "tool_kit/formatting/formatter_bridge.h"

#include "tool_kit/formatting/convertor.h"
#include "tool_kit/formatting/formatter.h"

#include <QJSEngine>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFormatting, "nivaro.formatting")

namespace nivaro {

FormatterBridge::FormatterBridge(QObject* parent) : QObject(parent) {}

FormatterBridge* FormatterBridge::instance() {
    static auto* the = new FormatterBridge(nullptr);
    return the;
}

FormatterBridge* FormatterBridge::create(QQmlEngine*, QJSEngine*) {
    auto* the = instance();
    // The QML engine would otherwise own the object that create() returns and delete it on
    // shutdown, while instance() goes on handing out the same pointer.
    QJSEngine::setObjectOwnership(the, QJSEngine::CppOwnership);
    return the;
}

QString FormatterBridge::filter(const QString& name, const QString& oldText, const QString& newText) const {
    const TextEditingValue oldValue = TextEditingValue::collapsedAtEnd(oldText);
    const TextEditingValue newValue = TextEditingValue::collapsedAtEnd(newText);
    if (name == QLatin1String("digits"))
        return Formatter::apply(Formatter::perDigitToEng(), oldValue, newValue).text;
    // The length filter reads -1 as no limit.
    if (name == QLatin1String("number"))
        return Formatter::apply(Formatter::number(-1), oldValue, newValue).text;
    if (name.startsWith(QLatin1String("number:"))) {
        bool ok = false;
        const int maxLength = name.mid(7).toInt(&ok);
        // A suffix that is not a number or is negative, as in "number:x", falls through to the
        // warning below, and the text is returned unfiltered.
        if (ok && maxLength >= 0)
            return Formatter::apply(Formatter::number(maxLength), oldValue, newValue).text;
    }
    if (name == QLatin1String("mobileNumber"))
        return Formatter::apply(Formatter::mobileNumber(), oldValue, newValue).text;
    if (name == QLatin1String("letter"))
        return Formatter::apply(Formatter::letter(), oldValue, newValue).text;
    qCWarning(lcFormatting) << "unknown filter" << name;
    return newText;
}

QString FormatterBridge::charInjector(const QString& text) const {
    return Convertor::charInjector(text);
}
QString FormatterBridge::priceToText(const QString& text) const {
    return Convertor::priceToText(text);
}
QString FormatterBridge::byteToText(qint64 bytes) const {
    return Convertor::byteToText(bytes);
}
QString FormatterBridge::gregorianToJalali(const QString& text) const {
    return Convertor::gregorianToJalali(text);
}

QString FormatterBridge::jalaliToGregorian(const QString& text) const {
    return Convertor::jalaliToGregorian(text);
}
bool FormatterBridge::isMobileNumber(const QString& number) const {
    return Validator::mobileNumber(number);
}

} // namespace nivaro
