#include "platform/keep_display_awake.h"

#include "platform/platform_services.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

namespace nivaro {

namespace {
// Everything runs on the user-interface thread, which is also the thread whose request Windows
// keeps, so a plain count does.
int holders = 0;

void hold() {
    if (++holders == 1 && !Platform::displayAwake().setAwake(true))
        qCInfo(lcPlatform) << "the system did not take the request to keep the display awake";
}

void release() {
    if (--holders == 0)
        Platform::displayAwake().setAwake(false);
}
} // namespace

KeepDisplayAwake::KeepDisplayAwake(QObject* parent) : QObject(parent) {}

KeepDisplayAwake::~KeepDisplayAwake() {
    if (m_active)
        release();
}

void KeepDisplayAwake::setActive(bool active) {
    if (m_active == active)
        return;
    m_active = active;
    active ? hold() : release();
    emit activeChanged();
}

int KeepDisplayAwake::activeHolders() {
    return holders;
}

} // namespace nivaro
