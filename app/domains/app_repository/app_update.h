#pragma once

#include "domains/app_repository/update_manifest.h"

#include <QJsonObject>
#include <QUrl>
#include <optional>
#include <qcorotask.h>

class QNetworkAccessManager;

namespace nivaro {

// Reads "<host>/apps/version.json" with a plain client: no service headers, no token, no notices.
// A transport failure throws TransportError (start-up then offers to try again). A manifest that
// cannot be decoded, or whose version has fewer than three parts, means "no update known": it is
// logged and gives nothing, so that a bad manifest never holds the splash forever.
QCoro::Task<std::optional<UpdateData>> readAppUpdate(QNetworkAccessManager& network, QUrl host,
                                                     int timeoutMs = 60000);

} // namespace nivaro
