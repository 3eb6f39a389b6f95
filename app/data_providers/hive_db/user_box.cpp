#include "data_providers/hive_db/user_box.h"

#include "data_providers/hive_db/hive_db.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

namespace nivaro {

QCoro::Task<> UserBox::open() { co_await HiveDB::openBox(name); }

std::optional<User> UserBox::getUser() {
    const std::optional<QJsonObject> map = HiveDB::getValue<QJsonObject>(name, userKey);
    if (!map)
        return std::nullopt;
    std::optional<User> user = User::tryFromMap(*map);
    if (!user)
        qCWarning(lcStore).noquote() << "the stored user record does not decode; read as absent";
    return user;
}

void UserBox::setUser(const std::optional<User>& user) {
    HiveDB::setValue<QJsonObject>(name, userKey, user ? std::optional(user->toMap()) : std::nullopt);
}

std::optional<AccessToken> UserBox::getToken() {
    const std::optional<QJsonObject> map = HiveDB::getValue<QJsonObject>(name, tokenKey);
    if (!map)
        return std::nullopt;
    std::optional<AccessToken> token = AccessToken::tryFromMap(*map);
    if (!token)
        qCWarning(lcStore).noquote() << "the stored token record does not decode; read as absent";
    return token;
}

void UserBox::setToken(const std::optional<AccessToken>& token) {
    HiveDB::setValue<QJsonObject>(name, tokenKey, token ? std::optional(token->toMap()) : std::nullopt);
}

QString UserBox::getLastLoggedMobileNumber() {
    return HiveDB::getValue<QString>(name, lastMobileKey).value_or(QString());
}

void UserBox::setLastLoggedMobileNumber(const QString& number) {
    HiveDB::setValue<QString>(name, lastMobileKey, number);
}

} // namespace nivaro
