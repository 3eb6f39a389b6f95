/*
 * Fetches the version manifest with one GET, turns a failed request into TransportError and leaves
 * the body to decodeUpdateManifest().
 */
#include "domains/app_repository/app_update.h"

#include "base/errors.h"
#include "data_providers/business_ws/business_http_client.h"
#include "domains/app_repository/update_manifest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <qcoronetworkreply.h>

namespace nivaro {

QCoro::Task<std::optional<UpdateData>> readAppUpdate(QNetworkAccessManager& network, QUrl host,
                                                     int timeoutMs) {
    QUrl url = host;
    // Appended to the host's own path, so a host path of "/base" gives "/base/apps/version.json".
    url.setPath(url.path() + QStringLiteral("/apps/version.json"));
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = network.get(request);
    co_await reply;
    // Deletion waits for the event loop, and nothing below suspends, so the reply can still be
    // read.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        // A status such as 404 means a server answered, hence BadResponse; without one it reads as
        // 0 and the network error decides the kind.
        throw TransportError(status ? TransportError::Kind::BadResponse : transportKindOf(reply->error()),
                             QStringLiteral("update manifest: %1").arg(reply->errorString()), status);
    }
    co_return decodeUpdateManifest(reply->readAll());
}

} // namespace nivaro
