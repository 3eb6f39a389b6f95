#pragma once

#include "domains/user_repository/models/access_token.h"
#include "domains/user_repository/models/user.h"

#include <QString>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

// The user box "user": the signed-in student, the token and the last signed-in mobile number.
// A stored record that no longer decodes reads as absent (the student is signed out).
class UserBox {
public:
    static inline const QString name = QStringLiteral("user");
    enum Key { userKey = 0, tokenKey = 1, lastMobileKey = 2 };

    static QCoro::Task<> open();

    static std::optional<User> getUser();
    static void setUser(const std::optional<User>& user);
    static std::optional<AccessToken> getToken();
    static void setToken(const std::optional<AccessToken>& token);
    static QString getLastLoggedMobileNumber(); // empty when unset
    static void setLastLoggedMobileNumber(const QString& number);
};

} // namespace nivaro
