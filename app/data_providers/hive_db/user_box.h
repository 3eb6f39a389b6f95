#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

// The user box "user": the signed-in student, the token and the last signed-in mobile number.
// The box keeps plain maps; the user repository turns them into records (and reads a map that no
// longer decodes as absent).
class UserBox {
public:
    static inline const QString name = QStringLiteral("user");
    enum Key { userKey = 0, tokenKey = 1, lastMobileKey = 2, checkoutsKey = 3 };

    static QCoro::Task<> open();

    static std::optional<QJsonObject> getUser();
    static void setUser(const std::optional<QJsonObject>& user);
    static std::optional<QJsonObject> getToken();
    static void setToken(const std::optional<QJsonObject>& token);
    static QString getLastLoggedMobileNumber(); // empty when unset
    static void setLastLoggedMobileNumber(const QString& number);
    // The checkouts sent to the bank and not yet returned (kept across runs; see PendingCheckouts).
    static std::optional<QJsonObject> getCheckouts();
    static void setCheckouts(const std::optional<QJsonObject>& checkouts);
};

} // namespace nivaro
