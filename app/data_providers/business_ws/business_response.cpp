/*
 * Turns a JSON answer into the service's envelope: fromJson accepts only an object and passes it
 * to fromMap, which throws DecodeError at the first field of the wrong type.
 */
#include "data_providers/business_ws/business_response.h"

#include "base/errors.h"

namespace nivaro {

namespace {
const QString kRecord = QStringLiteral("BusinessResponse");
}

BusinessResponse BusinessResponse::fromMap(const QJsonObject& map) {
    BusinessResponse r;
    const QJsonValue isSuccess = map.value(QStringLiteral("IsSuccess"));
    // Only an absent key is undefined; a JSON null passes here and fails the boolean check below.
    if (isSuccess.isUndefined())
        throw DecodeError(kRecord, QStringLiteral("IsSuccess"));
    if (!isSuccess.isBool())
        throw DecodeError(kRecord, QStringLiteral("IsSuccess"), QStringLiteral("is not a boolean"));
    r.isSuccess = isSuccess.toBool();

    const QJsonValue message = map.value(QStringLiteral("Message"));
    // An absent or null Message leaves r.message as constructed, while a number such as 5 throws.
    if (message.isString())
        r.message = message.toString();
    else if (!message.isUndefined() && !message.isNull())
        throw DecodeError(kRecord, QStringLiteral("Message"), QStringLiteral("is not a text"));

    // Value is not type-checked: an absent key yields an undefined value, not an error.
    r.value = map.value(QStringLiteral("Value"));
    return r;
}

BusinessResponse BusinessResponse::fromJson(const QJsonValue& json) {
    if (!json.isObject())
        throw DecodeError(kRecord, QStringLiteral("IsSuccess"),
                          QStringLiteral("missing: the answer is not an object"));
    return fromMap(json.toObject());
}

} // namespace nivaro
