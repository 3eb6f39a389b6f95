#pragma once

#include <QString>

namespace nivaro {

// The service's API host. Its value is a build setting (AppConfig::baseUrl).
struct BusinessServers {
    QString api;
};

} // namespace nivaro
