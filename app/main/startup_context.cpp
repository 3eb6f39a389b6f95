#include "main/startup_context.h"

#include <QJSEngine>

namespace nivaro {

StartupContext* StartupContext::instance() {
    static auto* the = new StartupContext();
    return the;
}

StartupContext* StartupContext::create(QQmlEngine*, QJSEngine*) {
    auto* the = instance();
    QJSEngine::setObjectOwnership(the, QJSEngine::CppOwnership);
    return the;
}

} // namespace nivaro
