#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace nivaro {

// The bearer token with the client's own notion of its lifetime.
struct AccessToken {
    static constexpr qint64 lifetimeSeconds = 126144000; // 1460 days

    QString token;
    QDateTime ttl; // usable until
    QDateTime ttr; // to be refreshed after

    // Both lifetimes end `lifetimeSeconds` after `now`.
    static AccessToken create(const QString& token, const QDateTime& now = QDateTime::currentDateTime());
    bool canUse(const QDateTime& now = QDateTime::currentDateTime()) const { return !(now > ttl); }
    bool shouldRefresh(const QDateTime& now = QDateTime::currentDateTime()) const { return ttr < now; }

    // "token", "ttl", "ttr"; the date-times as local "yyyy-MM-dd HH:mm:ss.zzz".
    static AccessToken fromMap(const QJsonObject& map);
    static std::optional<AccessToken> tryFromMap(const QJsonObject& map);
    QJsonObject toMap() const;

    static QString formatDateTime(const QDateTime& value);
    static std::optional<QDateTime> parseDateTime(const QString& text);

    bool operator==(const AccessToken&) const = default;
};

} // namespace nivaro
