/*
 * Keeps the API host, the address table and the client in three slots that are filled once and
 * stay for the whole process. init fills them in that order, because the client's base address
 * falls back to the host in the first slot when no usable custom address is given. The accessors
 * only read the slots.
 */
#include "data_providers/business_ws/business_ws.h"

#include "base/app_config.h"
#include "base/assigned_once.h"
#include "data_providers/business_ws/base_url_rule.h"

#include <QCoreApplication>

namespace nivaro {

namespace {
// A function-local static is built on first use, so the slot exists whichever file's static
// objects are set up first.
AssignedOnce<BusinessServers>& serversSlot() {
    static AssignedOnce<BusinessServers> slot("servers");
    return slot;
}
AssignedOnce<BusinessUrls>& urlsSlot() {
    static AssignedOnce<BusinessUrls> slot("urls");
    return slot;
}
AssignedOnce<BusinessHttpClient*>& clientSlot() {
    static AssignedOnce<BusinessHttpClient*> slot("client");
    return slot;
}

QString withoutTrailingSlash(QString address) {
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}
} // namespace

void BusinessWS::init(const std::optional<QString>& customBaseUrl, std::optional<bool> customLogStatus,
                      BusinessHttpClient::OnMessage onMessage, BusinessHttpClient::OnLogOut onLogOut) {
    // Tested before anything else, so a second call throws without building another client.
    if (serversSlot().isSet())
        throw StateError(QStringLiteral("Field 'servers' has already been initialized."));
    serversSlot().set(BusinessServers{withoutTrailingSlash(AppConfig::instance().baseUrl.toString())});
    urlsSlot().set(BusinessUrls());
    const bool logStatus = customLogStatus.value_or(false);
    // A stored address that may not carry the token (plain http to another machine, left by an
    // older version) is not used.
    const bool customAllowed = customBaseUrl && !customBaseUrl->isEmpty() && isAllowedBaseUrl(*customBaseUrl);
    if (customBaseUrl && !customBaseUrl->isEmpty() && !customAllowed)
        qWarning("nivaro: the stored service address is not https; the default address is used");
    const QString base = customAllowed ? *customBaseUrl : serversSlot().get().api;
    // Lives as long as the application object, so it goes before Qt's networking does.
    clientSlot().set(new BusinessHttpClient(logStatus, std::move(onMessage), std::move(onLogOut), base,
                                            QCoreApplication::instance()));
}

BusinessHttpClient& BusinessWS::client() {
    return *clientSlot().get();
}
const BusinessUrls& BusinessWS::urls() {
    return urlsSlot().get();
}
const BusinessServers& BusinessWS::servers() {
    return serversSlot().get();
}
// Looks at the client slot because init fills it last: once it is set, the other two are set as
// well.
bool BusinessWS::isInitialized() {
    return clientSlot().isSet();
}

} // namespace nivaro
