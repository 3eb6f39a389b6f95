#include "ui_kit/controls/snack_bar.h"

#include "ui_kit/controls/ui_kit_enums.h"

#include <QJSEngine>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSnack, "nivaro.snackbar")

namespace nivaro {

SnackBar::SnackBar(QObject* parent) : QObject(parent) {}

SnackBar* SnackBar::instance() {
    static auto* the = new SnackBar(nullptr);
    return the;
}

SnackBar* SnackBar::create(QQmlEngine*, QJSEngine*) {
    auto* the = instance();
    QJSEngine::setObjectOwnership(the, QJSEngine::CppOwnership);
    return the;
}

void SnackBar::show(const QString& message, int type) {
    if (type < SnackType::Error || type > SnackType::Success)
        type = SnackType::Warning;
    if (m_hosts == 0) {
        qCDebug(lcSnack) << "no overlay to show the notice on; dropped";
        return;
    }
    emit shown(message, type);
}

void SnackBar::attachHost() {
    ++m_hosts;
    emit hostsChanged();
}

void SnackBar::detachHost() {
    if (m_hosts > 0) {
        --m_hosts;
        emit hostsChanged();
    }
}

} // namespace nivaro
