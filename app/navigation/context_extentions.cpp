/*
 * Hands one never-deleted service object to both C++ and QML; create() marks it C++-owned so the
 * QML engine does not delete what C++ still uses.
 */
#include "navigation/context_extentions.h"

#include "base/app_config.h"

#include <QJSEngine>

namespace nivaro {

ContextExtentions* ContextExtentions::instance() {
    static auto* the = new ContextExtentions();
    return the;
}

ContextExtentions* ContextExtentions::create(QQmlEngine*, QJSEngine*) {
    auto* the = instance();
    QJSEngine::setObjectOwnership(the, QJSEngine::CppOwnership);
    return the;
}

QString ContextExtentions::version() const {
    return AppConfig::instance().version;
}

} // namespace nivaro
