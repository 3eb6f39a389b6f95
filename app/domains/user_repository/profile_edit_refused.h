#pragma once

#include "base/errors.h"

#include <QString>

namespace nivaro {

// The service answered a profile edit without success; `message` is its reason (may be empty).
// Nothing has been shown for it yet.
class ProfileEditRefused : public AppError {
public:
    explicit ProfileEditRefused(const QString& reason)
        : AppError(QStringLiteral("profile edit refused: ") + reason), message(reason) {}
    QString message;
};

} // namespace nivaro
