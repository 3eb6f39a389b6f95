#include "domains/app_repository/app_update.h"

#include "base/errors.h"
#include "data_providers/business_ws/business_http_client.h"
#include "domains/business_repository/models/json_reader.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <qcoronetworkreply.h>

Q_LOGGING_CATEGORY(lcUpdate, "nivaro.update")

namespace nivaro {

UpdateData updateDataFromMap(const QJsonObject& map) {
    const JsonReader reader(map, "UpdateData");
    UpdateData data;
    data.isForce = reader.requiredBool("isForce");
    data.latestVersion = reader.requiredText("latestVersion");
    reader.checkText("apkUrl"); // required to be a text, not used on the desktop
    data.winUrl = reader.requiredText("winUrl");
    return data;
}

QCoro::Task<std::optional<UpdateData>> readAppUpdate(QNetworkAccessManager& network, QUrl host,
                                                     int timeoutMs) {
    QUrl url = host;
    url.setPath(url.path() + QStringLiteral("/apps/version.json"));
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = network.get(request);
    co_await reply;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        throw TransportError(status ? TransportError::Kind::BadResponse : transportKindOf(reply->error()),
                             QStringLiteral("update manifest: %1").arg(reply->errorString()), status);
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll(), &parseError);
    if (!doc.isObject()) {
        qCWarning(lcUpdate) << "update manifest is not a JSON object; no update known";
        co_return std::nullopt;
    }
    try {
        UpdateData data = updateDataFromMap(doc.object());
        if (data.latestVersion.split(QLatin1Char('.')).size() < 3) {
            qCWarning(lcUpdate) << "update manifest version has fewer than three parts; no update known";
            co_return std::nullopt;
        }
        co_return data;
    } catch (const DecodeError& e) {
        qCWarning(lcUpdate) << "update manifest rejected; no update known:" << e.text();
        co_return std::nullopt;
    }
}

} // namespace nivaro
