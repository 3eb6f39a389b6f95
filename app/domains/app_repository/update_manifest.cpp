/*
 * Decodes the update manifest in two layers: updateDataFromMap() is strict and throws, while
 * decodeUpdateManifest() catches DecodeError, logs it and returns nothing.
 */
#include "domains/app_repository/update_manifest.h"

#include "base/errors.h"
#include "domains/business_repository/models/json_reader.h"

#include <QJsonDocument>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUpdate, "nivaro.update")

namespace nivaro {

// Keys are checked in the order written, so with several bad keys the error names the first.
UpdateData updateDataFromMap(const QJsonObject& map) {
    const JsonReader reader(map, "UpdateData");
    UpdateData data;
    data.isForce = reader.requiredBool("isForce");
    data.latestVersion = reader.requiredText("latestVersion");
    reader.checkText("apkUrl"); // required to be a text, not used on the desktop
    data.winUrl = reader.requiredText("winUrl");
    return data;
}

std::optional<UpdateData> decodeUpdateManifest(const QByteArray& body) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    // Covers both a body that fails to parse, which leaves a null document, and valid JSON of
    // another kind, such as an array.
    if (!doc.isObject()) {
        qCWarning(lcUpdate) << "update manifest is not a JSON object; no update known";
        return std::nullopt;
    }
    try {
        UpdateData data = updateDataFromMap(doc.object());
        if (data.latestVersion.split(QLatin1Char('.')).size() < 3) {
            qCWarning(lcUpdate) << "update manifest version has fewer than three parts; no update known";
            return std::nullopt;
        }
        return data;
    } catch (const DecodeError& e) {
        qCWarning(lcUpdate) << "update manifest rejected; no update known:" << e.text();
        return std::nullopt;
    }
}

} // namespace nivaro
