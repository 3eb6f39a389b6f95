/*
 * Tests the form of an address first, then its scheme, and for plain http also the host.
 */
#include "data_providers/business_ws/base_url_rule.h"

#include <QHostAddress>
#include <QUrl>

namespace nivaro {

bool isAllowedBaseUrl(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() ||
        url.hasFragment())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host().toLower();
    if (host == QLatin1String("localhost"))
        return true;
    // Parses numeric addresses only and looks up no names, so a host name other than localhost is
    // refused even if it resolves to loopback.
    const QHostAddress ip(host);
    return !ip.isNull() && ip.isLoopback();
}

} // namespace nivaro
