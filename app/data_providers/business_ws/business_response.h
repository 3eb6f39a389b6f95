#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace nivaro {

// The envelope of every JSON answer of the service: {"IsSuccess", "Message", "Value"}.
struct BusinessResponse {
    bool isSuccess = false;
    std::optional<QString> message;                       // absent when the key is missing or null
    QJsonValue value = QJsonValue(QJsonValue::Undefined); // "Value" untouched; Undefined when missing

    bool hasValue() const { return !value.isUndefined() && !value.isNull(); }

    // Throws DecodeError naming "IsSuccess" when it is missing or not a boolean, and "Message"
    // when it is neither text nor null.
    static BusinessResponse fromMap(const QJsonObject& map);
    // The same for any JSON value; a value that is not an object fails on "IsSuccess".
    static BusinessResponse fromJson(const QJsonValue& json);
};

} // namespace nivaro
