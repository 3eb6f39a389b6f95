#include "json_reader.h"

#include <cmath>
#include <limits>

namespace nivaro {

void JsonReader::fail(Key key, const QString& why) const {
    QString name = QLatin1String(key);
    if (m_prefix)
        name = QLatin1String(m_prefix) + QLatin1Char('.') + name;
    throw DecodeError(QLatin1String(m_record), name, why);
}

bool JsonReader::wholeNumber(const QJsonValue& value, double min, double max) {
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    return std::isfinite(d) && std::trunc(d) == d && d >= min && d <= max;
}

QJsonValue JsonReader::present(Key key) const {
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isUndefined())
        fail(key, QStringLiteral("missing"));
    if (value.isNull())
        fail(key, QStringLiteral("is null"));
    return value;
}

int JsonReader::requiredInt(Key key) const {
    const QJsonValue value = present(key);
    if (!wholeNumber(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        fail(key, QStringLiteral("is not an integer"));
    return static_cast<int>(value.toDouble());
}

qint64 JsonReader::requiredInt64(Key key) const {
    const QJsonValue value = present(key);
    // 2^53: beyond it a JSON number no longer names one integer.
    constexpr double limit = 9007199254740992.0;
    if (!wholeNumber(value, -limit, limit))
        fail(key, QStringLiteral("is not an integer"));
    return value.toInteger();
}

double JsonReader::requiredReal(Key key) const {
    const QJsonValue value = present(key);
    if (!value.isDouble())
        fail(key, QStringLiteral("is not a number"));
    return value.toDouble();
}

bool JsonReader::requiredBool(Key key) const {
    const QJsonValue value = present(key);
    if (!value.isBool())
        fail(key, QStringLiteral("is not a boolean"));
    return value.toBool();
}

QString JsonReader::requiredText(Key key) const {
    const QJsonValue value = present(key);
    if (!value.isString())
        fail(key, QStringLiteral("is not text"));
    return value.toString();
}

QJsonObject JsonReader::requiredObject(Key key) const {
    const QJsonValue value = present(key);
    if (!value.isObject())
        fail(key, QStringLiteral("is not an object"));
    return value.toObject();
}

QJsonArray JsonReader::requiredArray(Key key) const {
    const QJsonValue value = present(key);
    if (!value.isArray())
        fail(key, QStringLiteral("is not an array"));
    return value.toArray();
}

QList<int> JsonReader::requiredIntList(Key key) const {
    const QJsonArray array = requiredArray(key);
    QList<int> out;
    out.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        if (!wholeNumber(element, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
            fail(key, QStringLiteral("element %1 is not an integer").arg(i));
        out.append(static_cast<int>(element.toDouble()));
    }
    return out;
}

std::optional<QString> JsonReader::optionalText(Key key) const {
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        fail(key, QStringLiteral("is not text"));
    return value.toString();
}

std::optional<double> JsonReader::optionalReal(Key key) const {
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isDouble())
        fail(key, QStringLiteral("is not a number"));
    return value.toDouble();
}

std::optional<int> JsonReader::optionalInt(Key key) const {
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!wholeNumber(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        fail(key, QStringLiteral("is not an integer"));
    return static_cast<int>(value.toDouble());
}

std::optional<QJsonObject> JsonReader::optionalObject(Key key) const {
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isObject())
        fail(key, QStringLiteral("is not an object"));
    return value.toObject();
}

QString JsonReader::textOr(Key key, const QString& fallback) const {
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (!value.isString())
        fail(key, QStringLiteral("is not text"));
    return value.toString();
}

void JsonReader::checkText(Key key) const {
    if (!present(key).isString())
        fail(key, QStringLiteral("is not text"));
}

void JsonReader::checkTextOrNull(Key key) const {
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (!value.isUndefined() && !value.isNull() && !value.isString())
        fail(key, QStringLiteral("is not text"));
}

bool JsonReader::boolOr(Key key, bool fallback) const {
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (!value.isBool())
        fail(key, QStringLiteral("is not a boolean"));
    return value.toBool();
}

} // namespace nivaro
