/*
 * Builds the record of a bearer token, writes it as a map of three texts and reads it back. create
 * gives a fresh token one end for both lifetimes. toMap and fromMap share one date format, so the
 * times come back to the millisecond. tryFromMap turns a decoding failure into an absent value,
 * for callers that treat a bad record as none.
 */
#include "domains/user_repository/models/access_token.h"

#include "base/errors.h"

#include <QRegularExpression>

namespace nivaro {

namespace {
const QString record = QStringLiteral("AccessToken");
}

// With both ends equal, canUse still holds at the end instant itself; just after it canUse fails
// and shouldRefresh begins to hold.
AccessToken AccessToken::create(const QString& token, const QDateTime& now) {
    const QDateTime end = now.addSecs(lifetimeSeconds);
    return AccessToken{token, end, end};
}

// The text carries no zone, so the value is first turned into local time, which is what
// parseDateTime assumes.
QString AccessToken::formatDateTime(const QDateTime& value) {
    return value.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

std::optional<QDateTime> AccessToken::parseDateTime(const QString& text) {
    // Date, a space or "T", the time, an optional fraction of up to six digits; local time.
    static const QRegularExpression shape(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,6}))?)?$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Pads, then cuts the fraction to milliseconds: "5" becomes "500" and gives 500, "123456"
    // gives 123.
    const int ms = m.captured(7).isEmpty() ? 0 : (m.captured(7) + QStringLiteral("00")).left(3).toInt();
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    const QDateTime result(date, time, Qt::LocalTime);
    // The pattern checks only digits, so month 13 or hour 25 gets this far and is turned away
    // here.
    if (!date.isValid() || !time.isValid() || !result.isValid())
        return std::nullopt;
    return result;
}

AccessToken AccessToken::fromMap(const QJsonObject& map) {
    const auto text = [&](const QString& key) {
        const QJsonValue v = map.value(key);
        if (v.isUndefined() || v.isNull())
            throw DecodeError(record, key);
        if (!v.isString())
            throw DecodeError(record, key, QStringLiteral("is not a text"));
        return v.toString();
    };
    const auto dateTime = [&](const QString& key) {
        const std::optional<QDateTime> parsed = parseDateTime(text(key));
        if (!parsed)
            throw DecodeError(record, key, QStringLiteral("is not a date-time"));
        return *parsed;
    };
    return AccessToken{text(QStringLiteral("token")), dateTime(QStringLiteral("ttl")),
                       dateTime(QStringLiteral("ttr"))};
}

std::optional<AccessToken> AccessToken::tryFromMap(const QJsonObject& map) {
    try {
        return fromMap(map);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

QJsonObject AccessToken::toMap() const {
    return QJsonObject{
        {QStringLiteral("token"), token},
        {QStringLiteral("ttl"), formatDateTime(ttl)},
        {QStringLiteral("ttr"), formatDateTime(ttr)},
    };
}

} // namespace nivaro
