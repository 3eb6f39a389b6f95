/*
 * Typed access to the settings kept in one HiveDB box. Getters look up a value by its enum key and
 * either put a default in place of an absent one or pass the absence on; setters write through the
 * same keys. Only open() is a coroutine, the rest return at once.
 */
#include "data_providers/hive_db/app_box.h"

#include "data_providers/hive_db/hive_db.h"

namespace nivaro {

QCoro::Task<> AppBox::open() {
    co_await HiveDB::openBox(name);
}

int AppBox::getTheme() {
    return HiveDB::getValue<int>(name, themeKey).value_or(1);
}
int AppBox::getLanguage() {
    return HiveDB::getValue<int>(name, languageKey).value_or(2);
}
void AppBox::setLanguage(int id) {
    HiveDB::setValue<int>(name, languageKey, id);
}
bool AppBox::getLocalAuth() {
    return HiveDB::getValue<bool>(name, localAuthKey).value_or(false);
}
void AppBox::setLocalAuth() {
    HiveDB::setValue<bool>(name, localAuthKey, false);
}

std::optional<QString> AppBox::getCustomBaseUrl() {
    return HiveDB::getValue<QString>(name, customBaseUrlKey);
}
void AppBox::setCustomBaseUrl(const std::optional<QString>& url) {
    HiveDB::setValue<QString>(name, customBaseUrlKey, url && !url->isEmpty() ? url : std::nullopt);
}

std::optional<bool> AppBox::getCustomLogStatus() {
    // Without a default, unset, true and false stay three distinct answers.
    return HiveDB::getValue<bool>(name, customLogStatusKey);
}
void AppBox::setCustomLogStatus(std::optional<bool> enabled) {
    HiveDB::setValue<bool>(name, customLogStatusKey, enabled);
}

} // namespace nivaro
