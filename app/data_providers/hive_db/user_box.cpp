/*
 * Gives the values of the user box typed accessors over HiveDB, each bound to one fixed integer
 * key. open() must finish before the others are called, or they throw StateError. Setting an
 * absent map stores null, which the getters read back as absent.
 */
#include "data_providers/hive_db/user_box.h"

#include "data_providers/hive_db/hive_db.h"

namespace nivaro {

QCoro::Task<> UserBox::open() {
    co_await HiveDB::openBox(name);
}

std::optional<QJsonObject> UserBox::getUser() {
    return HiveDB::getValue<QJsonObject>(name, userKey);
}

void UserBox::setUser(const std::optional<QJsonObject>& user) {
    HiveDB::setValue<QJsonObject>(name, userKey, user);
}

std::optional<QJsonObject> UserBox::getToken() {
    return HiveDB::getValue<QJsonObject>(name, tokenKey);
}

void UserBox::setToken(const std::optional<QJsonObject>& token) {
    HiveDB::setValue<QJsonObject>(name, tokenKey, token);
}

QString UserBox::getLastLoggedMobileNumber() {
    // An unset number and a stored empty text both come back as an empty string.
    return HiveDB::getValue<QString>(name, lastMobileKey).value_or(QString());
}

void UserBox::setLastLoggedMobileNumber(const QString& number) {
    // An empty number is stored as an empty text, not as null.
    HiveDB::setValue<QString>(name, lastMobileKey, number);
}

std::optional<QJsonObject> UserBox::getCheckouts() {
    return HiveDB::getValue<QJsonObject>(name, checkoutsKey);
}

void UserBox::setCheckouts(const std::optional<QJsonObject>& checkouts) {
    HiveDB::setValue<QJsonObject>(name, checkoutsKey, checkouts);
}

} // namespace nivaro
