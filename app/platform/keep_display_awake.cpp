/*
 * Lets several QML objects share one system request to stay awake. Each object adds itself to a
 * common count at most once, and only the steps from 0 to 1 and from 1 to 0 reach the system side.
 */
#include "platform/keep_display_awake.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

namespace nivaro {

namespace {
// Everything runs on the user-interface thread, which is also the thread whose request Windows
// keeps, so a plain count does.
int holders = 0;

std::unique_ptr<DisplayAwake>& systemSlot() {
    static std::unique_ptr<DisplayAwake> impl;
    return impl;
}

void hold() {
    // A refusal is only logged; the holder still counts, so its later release stays paired.
    if (++holders == 1 && !KeepDisplayAwake::system().setAwake(true))
        qCInfo(lcPlatform) << "the system did not take the request to keep the display awake";
}

void release() {
    if (--holders == 0)
        KeepDisplayAwake::system().setAwake(false);
}
} // namespace

KeepDisplayAwake::KeepDisplayAwake(QObject* parent) : QObject(parent) {}

KeepDisplayAwake::~KeepDisplayAwake() {
    // An object destroyed while active must give up its share, or the count would never return to
    // zero.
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

DisplayAwake& KeepDisplayAwake::system() {
    auto& impl = systemSlot();
    if (!impl)
        impl = createNativeDisplayAwake();
    return *impl;
}

void KeepDisplayAwake::setSystem(std::unique_ptr<DisplayAwake> impl) {
    systemSlot() = std::move(impl);
}

} // namespace nivaro
