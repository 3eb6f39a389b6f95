// Locations from outside: nivaro:// links handed over by the system, and the start location given
// on the command line. Bytes are taken as a link and as a location, in both sign-in states, and
// pushed on top of a location already shown (as a second link arriving while the client runs).
// Besides crashes and sanitizer reports, two rules are checked:
//  - a deep link only ever leads to the academy, with nothing but its four query keys;
//  - every location the router settles on matches the route table and is shown.
#include "application.h"
#include "navigation/router/app_router.h"
#include "navigation/router/route_table.h"
#include "require.h"

#include <QUrl>
#include <QUrlQuery>

#include <cstdint>
#include <cstdlib>

using namespace nivaro;

namespace {

void checkDeepLink(const QString& link) {
    const std::optional<QString> location = AppRouter::parseDeepLink(link);
    if (!location)
        return;
    const QUrl url(*location);
    require(url.path() == QLatin1String("/academy"), "a deep link leads to the academy only");
    static const QStringList allowed{QStringLiteral("PaymentRes"), QStringLiteral("ProductId"),
                                     QStringLiteral("ProductType"), QStringLiteral("Force")};
    QVariantMap query;
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        require(allowed.contains(key), "a deep link keeps the academy's query keys only");
        query.insert(key, value);
    }
    (void)AppRouter::academyQuery(query);
}

void checkLocation(AppRouter& router, const QString& location, bool pushing) {
    if (pushing)
        router.push(location);
    else
        router.go(location);
    QVariantMap params;
    // Matched as the router matches: escapes stay escaped (an id may hold an escaped slash).
    const QString path = QUrl(router.location()).path(QUrl::FullyEncoded);
    const bool matched = RouteTable::instance().match(path, &params).has_value();
    // The error page is the one place a location may not match.
    require(matched || router.area() == RouteArea::Error, "the router settles on a known location");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzApplication("fuzz_locations");
    static bool signedIn = false;
    static AppRouter router([] { return signedIn; });
    static const bool started = [] {
        router.init(QStringLiteral("/"));
        return true;
    }();
    Q_UNUSED(started);

    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    checkDeepLink(text);
    for (const bool in : {false, true}) {
        signedIn = in;
        router.go(QStringLiteral("/dashboard"));
        checkLocation(router, text, false);
        checkLocation(router, text, true);
        (void)router.topLevelRedirect(QUrl(text).path(), in);
    }
    return 0;
}
