/*
 * Implements the strict key lookups that the record decoders are built on. A read finds the key in
 * place, settles the missing and null cases, tests the JSON type, and only then converts. The
 * required reads treat absence as a failure through one shared helper, while the optional and
 * fallback reads return early. Failures meet in a single function that throws and does not return,
 * so the code after a check can rely on it having passed.
 */
#include "json_reader.h"

#include <cmath>
#include <limits>

namespace nivaro {

namespace {
// Each int limit is exact as a double, so the range test has no rounding at its edges.
constexpr double intMin = std::numeric_limits<int>::min();
constexpr double intMax = std::numeric_limits<int>::max();
// 2^53: beyond it a JSON number no longer names one integer.
constexpr double int64Limit = 9007199254740992.0;

// 3.0 passes and 3.5 does not. 2147483648 is whole but fails against intMax, which matters because
// casting an out-of-range double to int is undefined behaviour.
bool whole(double d, double min, double max) {
    return std::isfinite(d) && std::trunc(d) == d && d >= min && d <= max;
}
} // namespace

void JsonReader::fail(Key key, const QString& why) const {
    QString name = QLatin1String(key);
    // A reader for a nested object has a prefix: "TrainingVideoDetail" and "Title" become
    // "TrainingVideoDetail.Title". For a top-level object the key stands alone.
    if (m_prefix)
        name = QLatin1String(m_prefix) + QLatin1Char('.') + name;
    throw DecodeError(QLatin1String(m_record), name, why);
}

bool JsonReader::wholeNumber(const QJsonValue& value, double min, double max) {
    return value.isDouble() && whole(value.toDouble(), min, max);
}

JsonReader::Slot JsonReader::present(Key key) const {
    const Slot slot = find(key);
    // The end test has to come first, because the iterator may not be dereferenced when the key is
    // missing. Splitting the two cases also lets the error say which one occurred.
    if (slot == m_object.constEnd())
        fail(key, QStringLiteral("missing"));
    if (slot->isNull())
        fail(key, QStringLiteral("is null"));
    return slot;
}

// Shared by requiredInt and optionalInt. The slot must point at an existing value, so both callers
// rule out a missing key beforehand.
int JsonReader::intValue(Key key, const Slot& slot) const {
    if (!slot->isDouble() || !whole(slot->toDouble(), intMin, intMax))
        fail(key, QStringLiteral("is not an integer"));
    return static_cast<int>(slot->toDouble());
}

int JsonReader::requiredInt(Key key) const {
    return intValue(key, present(key));
}

qint64 JsonReader::requiredInt64(Key key) const {
    const Slot slot = present(key);
    // The limit is 2^53 on either side, well inside the qint64 range, so larger numbers are
    // rejected even though the type could hold them.
    if (!slot->isDouble() || !whole(slot->toDouble(), -int64Limit, int64Limit))
        fail(key, QStringLiteral("is not an integer"));
    return slot->toInteger();
}

double JsonReader::requiredReal(Key key) const {
    const Slot slot = present(key);
    // Any JSON number is accepted, with or without a fraction. There is no range test, so a
    // percentage above 100 or below 0 gets through.
    if (!slot->isDouble())
        fail(key, QStringLiteral("is not a number"));
    return slot->toDouble();
}

bool JsonReader::requiredBool(Key key) const {
    const Slot slot = present(key);
    // No conversion takes place: 0, 1 and "true" are all rejected.
    if (!slot->isBool())
        fail(key, QStringLiteral("is not a boolean"));
    return slot->toBool();
}

QString JsonReader::requiredText(Key key) const {
    const Slot slot = present(key);
    // Empty text is accepted. A caller that needs content has to test for it.
    if (!slot->isString())
        fail(key, QStringLiteral("is not text"));
    return slot->toString();
}

QJsonObject JsonReader::requiredObject(Key key) const {
    const Slot slot = present(key);
    if (!slot->isObject())
        fail(key, QStringLiteral("is not an object"));
    return slot->toObject();
}

QJsonArray JsonReader::requiredArray(Key key) const {
    const Slot slot = present(key);
    if (!slot->isArray())
        fail(key, QStringLiteral("is not an array"));
    return slot->toArray();
}

QList<int> JsonReader::requiredIntList(Key key) const {
    const QJsonArray array = requiredArray(key);
    QList<int> out;
    out.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        // One bad element rejects the whole list. For [12, 15.5] the message names element 1,
        // counting from 0, and a null element fails in the same way.
        if (!wholeNumber(element, intMin, intMax))
            fail(key, QStringLiteral("element %1 is not an integer").arg(i));
        out.append(static_cast<int>(element.toDouble()));
    }
    return out;
}

void JsonReader::checkText(Key key) const {
    // Tests the type in place, so no QString is built for a value that is not kept.
    if (!present(key)->isString())
        fail(key, QStringLiteral("is not text"));
}

void JsonReader::checkTextOrNull(Key key) const {
    const Slot slot = find(key);
    // The order matters: absent covers the end iterator, and the short circuit keeps isString from
    // dereferencing it.
    if (!absent(slot) && !slot->isString())
        fail(key, QStringLiteral("is not text"));
}

std::optional<QString> JsonReader::optionalText(Key key) const {
    const Slot slot = find(key);
    // Missing and null are treated alike, but an empty string comes back as a present value.
    if (absent(slot))
        return std::nullopt;
    if (!slot->isString())
        fail(key, QStringLiteral("is not text"));
    return slot->toString();
}

std::optional<double> JsonReader::optionalReal(Key key) const {
    const Slot slot = find(key);
    if (absent(slot))
        return std::nullopt;
    if (!slot->isDouble())
        fail(key, QStringLiteral("is not a number"));
    return slot->toDouble();
}

std::optional<int> JsonReader::optionalInt(Key key) const {
    const Slot slot = find(key);
    // Returning here meets the precondition of intValue. A value that is present still has to be a
    // whole number in int range, so 2.5 throws instead of giving none.
    if (absent(slot))
        return std::nullopt;
    return intValue(key, slot);
}

std::optional<QJsonObject> JsonReader::optionalObject(Key key) const {
    const Slot slot = find(key);
    if (absent(slot))
        return std::nullopt;
    if (!slot->isObject())
        fail(key, QStringLiteral("is not an object"));
    return slot->toObject();
}

QString JsonReader::textOr(Key key, const QString& fallback) const {
    const Slot slot = find(key);
    // The fallback covers absence only. A value of the wrong type throws, so a changed format is
    // not hidden behind a default.
    if (absent(slot))
        return fallback;
    if (!slot->isString())
        fail(key, QStringLiteral("is not text"));
    return slot->toString();
}

bool JsonReader::boolOr(Key key, bool fallback) const {
    const Slot slot = find(key);
    // Same contract as textOr: false in the JSON is a real value and wins over a fallback of true.
    if (absent(slot))
        return fallback;
    if (!slot->isBool())
        fail(key, QStringLiteral("is not a boolean"));
    return slot->toBool();
}

} // namespace nivaro
