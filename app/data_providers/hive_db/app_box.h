#pragma once

#include <QString>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

// The settings box "app".
class AppBox {
public:
    static inline const QString name = QStringLiteral("app");
    enum Key {
        themeKey = 0,
        languageKey = 1,
        localAuthKey = 2,
        customBaseUrlKey = 3,
        customLogStatusKey = 4
    };

    static QCoro::Task<> open();

    static int getTheme();    // 1 when unset
    static int getLanguage(); // 2 (Persian) when unset
    static void setLanguage(int id);
    static bool getLocalAuth(); // false when unset
    static void setLocalAuth(); // always writes false
    static std::optional<QString> getCustomBaseUrl();
    static void setCustomBaseUrl(const std::optional<QString>& url); // an empty address is stored as absent
    static std::optional<bool> getCustomLogStatus();
    static void setCustomLogStatus(std::optional<bool> enabled);
};

} // namespace nivaro
