#pragma once

#include <QString>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

// Push messaging does not exist on the desktop: every operation completes at once with nothing.
class FirebaseSRV {
public:
    static QCoro::Task<> init() { co_return; }
    static QCoro::Task<std::optional<QString>> getInitialFcmRoute() { co_return std::nullopt; }
    static QCoro::Task<std::optional<QString>> getFcmToken() { co_return std::nullopt; }
    static QCoro::Task<std::optional<bool>> requestFcmPermission() { co_return std::nullopt; }
    static QCoro::Task<> deleteFcmToken() { co_return; }
};

} // namespace nivaro
