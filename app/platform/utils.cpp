/*
 * Takes identity and start settings from shared application objects and works out whether an
 * update is due. The update check runs from raw version strings, through parsing into three
 * integers, to an ordered comparison; a string that cannot be split that far leaves the answer
 * absent, which then counts as no update.
 */
#include "platform/utils.h"

#include "base/app_config.h"
#include "platform/platform_services.h"

#include <QLoggingCategory>
#include <QStringList>
#include <array>

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

namespace nivaro {

QString Utils::getDeviceUid() {
    const DeviceIdentity& device = Platform::deviceIdentity();
    return device.machineId() + QLatin1Char('-') + device.accountName();
}

QString Utils::platformDefaultRoute() {
    const QString route = AppConfig::instance().route;
    return route.isEmpty() ? QStringLiteral("/") : route;
}

namespace {
// Pieces after the third are ignored and a piece that is not a whole number counts as 0: "2.5.x"
// gives {2, 5, 0}, while "2.5" gives nothing.
std::optional<std::array<int, 3>> versionParts(const QString& version) {
    const QStringList pieces = version.split(QLatin1Char('.'));
    if (pieces.size() < 3)
        return std::nullopt;
    std::array<int, 3> parts{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int n = pieces.at(i).toInt(&ok);
        parts[i] = ok ? n : 0;
    }
    return parts;
}
} // namespace

std::optional<bool> Utils::isOlder(const QString& installed, const QString& latest) {
    const auto mine = versionParts(installed);
    const auto theirs = versionParts(latest);
    if (!mine || !theirs)
        return std::nullopt;
    // The parts compare as numbers, so 1.9.0 is older than 1.10.0; compared as text it would be
    // the newer one.
    return *mine < *theirs; // major, then minor, then patch
}

bool Utils::needToUpdate(const QString& latest) {
    const QString installed = AppConfig::instance().version;
    const std::optional<bool> older = isOlder(installed, latest);
    if (!older) {
        qCWarning(lcPlatform) << "cannot compare versions" << installed << "and" << latest
                              << "(three dot-separated parts expected); no update offered";
        return false;
    }
    return *older;
}

} // namespace nivaro
