/*
 * Decides whether a press may start an action and whether the spinner shows. A successful begin()
 * must be paired with finish(), or the control stays inert.
 */
#include "ui_kit/controls/press_gate.h"

namespace nivaro {

PressGate::PressGate(QObject* parent) : QObject(parent) {}

bool PressGate::automatic() const {
    // QML hands an absent field over as an invalid or undefined variant.
    return !m_given.isValid() || m_given.isNull() || m_given.typeId() != QMetaType::Bool;
}

void PressGate::setGiven(const QVariant& value) {
    // Read before m_given is replaced, because automatic() is worked out from it.
    const bool wasAutomatic = automatic();
    const bool sameValue =
        !wasAutomatic && value.typeId() == QMetaType::Bool && value.toBool() == m_given.toBool();
    m_given = value;
    if (!automatic())
        setLoading(m_given.toBool());
    if (!sameValue)
        emit givenChanged();
}

bool PressGate::begin() {
    // A caller's loading of true blocks presses even when no action is running.
    if (m_running || m_loading || m_disabled || !m_hasAction)
        return false;
    m_running = true;
    emit runningChanged();
    if (automatic())
        setLoading(true);
    return true;
}

void PressGate::finish() {
    // A spinner driven by the caller is left alone here and stays on until the caller supplies
    // false.
    if (automatic())
        setLoading(false);
    if (m_running) {
        m_running = false;
        emit runningChanged();
    }
}

void PressGate::setLoading(bool value) {
    if (m_loading == value)
        return;
    m_loading = value;
    emit loadingChanged();
}

} // namespace nivaro
