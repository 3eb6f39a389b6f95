#pragma once

#include <QString>
#include <optional>

namespace nivaro {

// Device identity, the start route and version comparison.
class Utils {
public:
    // The machine identifier, "-", then the signed-in account's name.
    static QString getDeviceUid();
    // The location the host asked to start at ("--route"), else "/".
    static QString platformDefaultRoute();
    // Whether the installed version is older than `latest`.
    static bool needToUpdate(const QString& latest);
    // The comparison itself: absent when either version has fewer than three dot-separated parts.
    static std::optional<bool> isOlder(const QString& installed, const QString& latest);
};

} // namespace nivaro
