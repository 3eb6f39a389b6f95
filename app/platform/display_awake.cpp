/*
 * Counts the holders of the display request and calls the platform implementation only when the
 * count leaves or returns to zero. Each hold adds at most one to that count.
 */
#include "platform/display_awake.h"

namespace nivaro {

namespace {
std::unique_ptr<DisplayAwake>& slot() {
    static std::unique_ptr<DisplayAwake> impl;
    return impl;
}
int& count() {
    static int n = 0;
    return n;
}
} // namespace

DisplayAwake& DisplayAwake::instance() {
    if (!slot())
        slot() = createNativeDisplayAwake();
    return *slot();
}

void DisplayAwake::setInstance(std::unique_ptr<DisplayAwake> impl) {
    // A request held by the old implementation ends with it.
    if (slot() && count() > 0)
        slot()->release();
    slot() = std::move(impl);
    // The reason given to acquire is not stored, so a replacement taking over a running request
    // gets a fixed one.
    if (slot() && count() > 0)
        slot()->inhibit(QStringLiteral("video"));
}

int DisplayAwake::holders() {
    return count();
}

void DisplayAwake::acquire(const QString& reason) {
    if (count()++ == 0)
        instance().inhibit(reason);
}

void DisplayAwake::releaseOne() {
    if (count() > 0 && --count() == 0)
        instance().release();
}

void DisplayAwakeHold::set(bool held) {
    // Repeated calls must not count twice; this also makes the destructor harmless after an
    // explicit release.
    if (held == m_held)
        return;
    m_held = held;
    if (held)
        DisplayAwake::acquire(m_reason);
    else
        DisplayAwake::releaseOne();
}

} // namespace nivaro
