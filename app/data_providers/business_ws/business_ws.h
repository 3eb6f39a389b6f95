#pragma once

#include "data_providers/business_ws/business_http_client.h"
#include "data_providers/business_ws/business_servers.h"
#include "data_providers/business_ws/business_urls.h"

#include <optional>

namespace nivaro {

// The process-wide access point to the service: the API host, the endpoint table and the one
// client. Start-up calls init once (after the store is open); every repository then reads
// BusinessWS::client() and BusinessWS::urls(). Reading before init, or a second init, throws
// StateError.
class BusinessWS {
public:
    // customBaseUrl replaces the API host when present (an empty text counts as absent);
    // customLogStatus switches the request logger on (absent: off). onMessage shows a notice
    // to the student; onLogOut signs the student out (called on 401).
    static void init(const std::optional<QString>& customBaseUrl, std::optional<bool> customLogStatus,
                     BusinessHttpClient::OnMessage onMessage, BusinessHttpClient::OnLogOut onLogOut);

    static BusinessHttpClient& client();
    static const BusinessUrls& urls();
    static const BusinessServers& servers();
    static bool isInitialized();

    BusinessWS() = delete;
};

} // namespace nivaro
