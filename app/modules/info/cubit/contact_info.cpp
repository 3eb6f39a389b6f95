/*
 * Gives QML one process-wide object whose phone numbers are taken from the application
 * configuration at each read.
 */
#include "modules/info/cubit/contact_info.h"

#include "base/app_config.h"

#include <QQmlEngine>

namespace nivaro {

ContactInfo::ContactInfo(QObject* parent) : QObject(parent) {}

ContactInfo* ContactInfo::create(QQmlEngine*, QJSEngine*) {
    static ContactInfo* info = new ContactInfo(nullptr);
    // Under QML ownership the engine could delete the object while the static pointer still refers
    // to it.
    QQmlEngine::setObjectOwnership(info, QQmlEngine::CppOwnership);
    return info;
}

QString ContactInfo::supportPhone() const {
    return AppConfig::instance().supportPhone;
}
QString ContactInfo::supportMobile() const {
    return AppConfig::instance().supportMobile;
}

} // namespace nivaro
