#pragma once

#include <QString>

namespace nivaro {

// The service's API host. Its value is a build setting (AppConfig::baseUrl).
struct BusinessServers {
    QString api;

    // Whether an address typed in by hand may receive the student's token: https to any host,
    // plain http only to this machine (127.0.0.0/8, ::1, localhost). No user name or password in it.
    static bool isAllowedBaseUrl(const QString& address);
};

} // namespace nivaro
