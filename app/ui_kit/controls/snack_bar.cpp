/*
 * Hands notices to the attached overlay through the shown signal and queues those raised while
 * none is attached. show() either emits or queues, and attachHost() schedules showPending() to
 * empty the queue. Separately, keepClear() records a height for each owner, and the largest is
 * published as bottomClearance.
 */
#include "ui_kit/controls/snack_bar.h"

#include "base/failure_notices.h"
#include "ui_kit/controls/ui_kit_enums.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <QTimer>
#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcSnack, "nivaro.snackbar")

namespace nivaro {

SnackBar::SnackBar(QObject* parent) : QObject(parent) {}

SnackBar* SnackBar::instance() {
    // The sink is set inside the initialiser, so it is installed once, by the first call to
    // instance().
    static auto* the = [] {
        auto* made = new SnackBar(nullptr);
        // Failures of the layers below the interface are error notices from now on.
        FailureNotices::setSink([made](const QString& text) { made->show(text, int(SnackType::Error)); });
        return made;
    }();
    return the;
}

SnackBar* SnackBar::create(QQmlEngine*, QJSEngine*) {
    auto* the = instance();
    QJSEngine::setObjectOwnership(the, QJSEngine::CppOwnership);
    return the;
}

void SnackBar::show(const QString& message, int type) {
    // A number outside the enum is shown as a warning, so 7 becomes 1.
    if (type < SnackType::Error || type > SnackType::Success)
        type = SnackType::Warning;
    if (m_hosts == 0) {
        const Pending notice{message, type};
        // A repeat must match in both text and type, and it keeps its old place. A fourth distinct
        // notice pushes out the oldest.
        if (!m_pending.contains(notice)) {
            m_pending.append(notice);
            if (m_pending.size() > maxPending)
                m_pending.removeFirst();
        }
        qCDebug(lcSnack) << "no overlay yet; the notice waits for one";
        return;
    }
    emit shown(message, type);
}

void SnackBar::keepClear(QObject* owner, qreal height) {
    if (!owner)
        return;
    if (height > 0) {
        // Connect only for a new owner; a changed height would otherwise add a second connection.
        if (!m_clearances.contains(owner))
            connect(owner, &QObject::destroyed, this, [this, owner] {
                // The owner is already being destroyed here, so it serves only as a key.
                m_clearances.remove(owner);
                updateClearance();
            });
        m_clearances.insert(owner, height);
    } else if (m_clearances.remove(owner)) {
        disconnect(owner, &QObject::destroyed, this, nullptr);
    }
    updateClearance();
}

void SnackBar::updateClearance() {
    qreal most = 0;
    for (const qreal h : std::as_const(m_clearances))
        most = std::max(most, h);
    // qFuzzyCompare does not work against zero, hence the 1 added to both sides.
    if (qFuzzyCompare(most + 1, m_bottomClearance + 1))
        return;
    m_bottomClearance = most;
    emit bottomClearanceChanged();
}

void SnackBar::clearPending() {
    m_pending.clear();
}

void SnackBar::attachHost() {
    ++m_hosts;
    emit hostsChanged();
    // After the event loop turns: the overlay that just attached has finished its own set-up.
    if (!m_pending.isEmpty())
        QTimer::singleShot(0, this, &SnackBar::showPending);
}

void SnackBar::showPending() {
    if (m_hosts == 0)
        return; // the overlay went again; keep them for the next
    // The queue is emptied before the first emit, so a slot that calls show() or clearPending()
    // cannot alter the list being walked.
    for (const Pending& notice : std::exchange(m_pending, {}))
        emit shown(notice.message, notice.type);
}

void SnackBar::detachHost() {
    // An unmatched detach must not take the count below zero, as show() queues only at exactly
    // zero.
    if (m_hosts > 0) {
        --m_hosts;
        emit hostsChanged();
    }
}

} // namespace nivaro
