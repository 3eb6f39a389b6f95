#pragma once

#include "domains/user_repository/models/gender_type.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace nivaro {

// The signed-in student's profile as the service returns it.
struct User {
    std::optional<QString> personalPicPath;
    QString userName;
    QString firstName;
    QString lastName;
    std::optional<int> levelId;
    std::optional<GenderType> gender;
    std::optional<int> cityId;
    std::optional<int> provinceId;
    std::optional<QString> levelName;
    std::optional<QString> token;
    bool hasAccessToVIP = false;

    QString fullName() const { return firstName + QLatin1Char(' ') + lastName; }

    // Throws DecodeError naming the key when a required key is missing or a key has the wrong type.
    static User fromMap(const QJsonObject& map);
    // Absent instead of a failure: for maps read back from the store.
    static std::optional<User> tryFromMap(const QJsonObject& map);
    // All eleven keys, absent values as null, the gender as its position.
    QJsonObject toMap() const;

    bool operator==(const User&) const = default;
};

} // namespace nivaro
