#pragma once

#include "data_providers/business_ws/business_http_client.h"
#include "data_providers/business_ws/business_urls.h"
#include "domains/business_repository/business_repository.h"
#include "local_http_server.h"

#include <QList>
#include <chrono>
#include <memory>

namespace nivaro::test {

// The content repository over a local server on 127.0.0.1, as the repository and state-holder
// tests use it: the service client (10-second time-outs; its notices kept in `notices`), the
// service's addresses (the site's calls go to the same server) and the repository. Header only:
// the support library itself does not link the application's code.
struct BusinessStack {
    BusinessStack() {
        using namespace std::chrono_literals;
        started = server.start();
        client = std::make_unique<BusinessHttpClient>(
            false, [this](const DictionaryText& t) { notices << t; }, [] {}, server.baseUrl().toString());
        client->setTimeouts(10s, 10s, 10s);
        urls = std::make_unique<BusinessUrls>(server.baseUrl().toString());
        business = std::make_unique<BusinessRepository>(*client, *urls);
    }
    LocalHttpServer server;
    bool started = false;
    QList<DictionaryText> notices;
    std::unique_ptr<BusinessHttpClient> client;
    std::unique_ptr<BusinessUrls> urls;
    std::unique_ptr<BusinessRepository> business;
};

} // namespace nivaro::test
