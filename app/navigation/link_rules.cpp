/*
 * Decides what a tapped link or VIP-only item may do, then does it. The static functions only
 * classify, while open() and push() act on the result through the launcher or the router. The two
 * differ in strictness: open() takes whatever location the route table matches, push() only those
 * in the home area.
 */
#include "navigation/link_rules.h"

#include "navigation/context_extentions.h"
#include "navigation/router/app_router.h"
#include "navigation/router/route_table.h"
#include "platform/launcher.h"

#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcLinks, "nivaro.links")

namespace nivaro {

LinkAction::Value LinkRules::classify(const QString& link) {
    if (link.isEmpty())
        return LinkAction::Nothing;
    // Application locations start with "/", so this prefix test cannot catch one of them.
    if (link.startsWith(QLatin1String("http")))
        return LinkAction::External;
    // Only locations the route table knows: anything else from the service is not followed.
    const QUrl url(link);
    // The host test matters even with the leading slash: "//host/page" starts with "/" but names
    // another server.
    if (!url.isValid() || !url.scheme().isEmpty() || !url.host().isEmpty() ||
        !link.startsWith(QLatin1Char('/')))
        return LinkAction::Rejected;
    QVariantMap params;
    return RouteTable::instance().match(url.path(QUrl::FullyEncoded), &params) ? LinkAction::Internal
                                                                               : LinkAction::Rejected;
}

LinkAction::Value LinkRules::classifyPush(const QString& link) {
    const LinkAction::Value action = classify(link);
    if (action != LinkAction::Internal)
        return action;
    // classify() reports only the kind of link, so the route is matched again here to learn its
    // area.
    const RouteTable& table = RouteTable::instance();
    const std::optional<int> route = table.match(QUrl(link).path(QUrl::FullyEncoded), nullptr);
    return route && table.nodes().at(*route).area == RouteArea::Home ? LinkAction::Internal
                                                                     : LinkAction::Rejected;
}

VipGateResult::Value LinkRules::vipGate(bool vipOnly, bool hasAccessToVIP, bool hasModal) {
    // An item that is not VIP-only opens for everyone, whatever the access flag says.
    if (!vipOnly || hasAccessToVIP)
        return VipGateResult::Open;
    return hasModal ? VipGateResult::ShowModal : VipGateResult::ShowWarning;
}

LinkAction::Value LinkRules::open(const QString& link) const {
    const LinkAction::Value action = classify(link);
    switch (action) {
    case LinkAction::External:
        // A failed launch is only logged; the caller still gets External, because the return value
        // is the classification.
        if (!Launcher::url(link))
            qCWarning(lcLinks) << "link not opened:" << link;
        break;
    case LinkAction::Internal:
        AppRouter::instance()->go(link);
        break;
    case LinkAction::Rejected:
        qCWarning(lcLinks) << "link ignored, not a location of the application:" << link;
        break;
    case LinkAction::Nothing:
        break;
    }
    return action;
}

LinkAction::Value LinkRules::push(const QString& link) const {
    // The stricter check keeps a sign-in location from being stacked over a home page.
    const LinkAction::Value action = classifyPush(link);
    switch (action) {
    case LinkAction::External:
        if (!Launcher::url(link))
            qCWarning(lcLinks) << "link not opened:" << link;
        break;
    case LinkAction::Internal:
        AppRouter::instance()->push(link);
        break;
    case LinkAction::Rejected:
        qCWarning(lcLinks) << "link ignored, not a page of the application:" << link;
        break;
    case LinkAction::Nothing:
        break;
    }
    return action;
}

VipGateResult::Value LinkRules::gate(bool vipOnly, const QVariant& modal) const {
    const AppCubit* app = ContextExtentions::instance()->appCubit();
    // Without an application state, as before start-up sets it, access counts as missing and
    // VIP-only items stay closed.
    const bool access = app && app->state().hasAccessToVIP();
    return vipGate(vipOnly, access, modal.isValid() && !modal.isNull());
}

QString LinkRules::noAccessText() const {
    return QStringLiteral("به این قسمت دسترسی ندارید!");
}

bool LinkRules::openExternal(const QString& url) const {
    return Launcher::url(url);
}

} // namespace nivaro
