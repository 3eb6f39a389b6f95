/*
 * Turns the service's profile object into a typed user and back into a map for the store. fromMap
 * reads key by key through small helpers that tell an absent value from one of the wrong type, and
 * the first bad key ends the decoding with an error naming it. toMap writes the same keys in the
 * same forms, so its output can be read by fromMap again. tryFromMap gives an absent user where
 * fromMap would throw.
 */
#include "domains/user_repository/models/user.h"

#include "base/errors.h"

#include <QJsonValue>
#include <cmath>

namespace nivaro {

namespace {
const QString record = QStringLiteral("User");

QString requiredText(const QJsonObject& map, const QString& key) {
    const QJsonValue v = map.value(key);
    if (v.isUndefined() || v.isNull())
        throw DecodeError(record, key);
    if (!v.isString())
        throw DecodeError(record, key, QStringLiteral("is not a text"));
    return v.toString();
}

// A missing key and an explicit null both read as absent, but a value of another type still
// throws: optional covers absence, not a wrong type.
std::optional<QString> optionalText(const QJsonObject& map, const QString& key) {
    const QJsonValue v = map.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        throw DecodeError(record, key, QStringLiteral("is not a text"));
    return v.toString();
}

std::optional<int> optionalInt(const QJsonObject& map, const QString& key) {
    const QJsonValue v = map.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    const double d = v.toDouble();
    // JSON numbers arrive as doubles. 3.0 is taken as 3, while 2.5 and 3000000000 are refused
    // before the cast, which is undefined for values outside int.
    if (!v.isDouble() || d != std::floor(d) || std::abs(d) > 2147483647.0)
        throw DecodeError(record, key, QStringLiteral("is not an integer"));
    return int(d);
}

QJsonValue orNull(const std::optional<QString>& v) {
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}
QJsonValue orNull(const std::optional<int>& v) {
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}
} // namespace

User User::fromMap(const QJsonObject& map) {
    User u;
    u.personalPicPath = optionalText(map, QStringLiteral("PersonalPicPath"));
    u.userName = requiredText(map, QStringLiteral("UserName"));
    u.firstName = requiredText(map, QStringLiteral("FirstName"));
    u.lastName = requiredText(map, QStringLiteral("LastName"));
    u.levelId = optionalInt(map, QStringLiteral("LevelId"));
    if (const std::optional<int> g = optionalInt(map, QStringLiteral("Gender"))) {
        // The range is checked before the cast, since casting 2 to the enum would compile and
        // yield a value that matches neither enumerator. An absent gender skips the block and
        // stays unset.
        if (*g != int(GenderType::girl) && *g != int(GenderType::boy))
            throw DecodeError(record, QStringLiteral("Gender"), QStringLiteral("is not 0 or 1"));
        u.gender = GenderType(*g);
    }
    u.cityId = optionalInt(map, QStringLiteral("CityId"));
    u.provinceId = optionalInt(map, QStringLiteral("ProvinceId"));
    u.levelName = optionalText(map, QStringLiteral("LevelName"));
    u.token = optionalText(map, QStringLiteral("Token"));
    const QJsonValue vip = map.value(QStringLiteral("HasAccessToVIP"));
    if (vip.isUndefined() || vip.isNull())
        throw DecodeError(record, QStringLiteral("HasAccessToVIP"));
    // No conversion is tried: 1 or "true" is refused, not read as true.
    if (!vip.isBool())
        throw DecodeError(record, QStringLiteral("HasAccessToVIP"), QStringLiteral("is not a boolean"));
    u.hasAccessToVIP = vip.toBool();
    return u;
}

std::optional<User> User::tryFromMap(const QJsonObject& map) {
    try {
        return fromMap(map);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

// Absent values are written as null, which optionalText and optionalInt read back as absent, so a
// round trip keeps them unset.
QJsonObject User::toMap() const {
    return QJsonObject{
        {QStringLiteral("PersonalPicPath"), orNull(personalPicPath)},
        {QStringLiteral("UserName"), userName},
        {QStringLiteral("FirstName"), firstName},
        {QStringLiteral("LastName"), lastName},
        {QStringLiteral("LevelId"), orNull(levelId)},
        {QStringLiteral("Gender"), gender ? QJsonValue(int(*gender)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("CityId"), orNull(cityId)},
        {QStringLiteral("ProvinceId"), orNull(provinceId)},
        {QStringLiteral("LevelName"), orNull(levelName)},
        {QStringLiteral("Token"), orNull(token)},
        {QStringLiteral("HasAccessToVIP"), hasAccessToVIP},
    };
}

} // namespace nivaro
