/*
 * Counts two kinds of taps and, after each one, compares both counts with numbers taken from the
 * current time.
 */
#include "ui_kit/tomb/tomb_counter.h"

#include <cstdlib>

namespace nivaro {

TombCounter::TombCounter(QObject* parent) : QObject(parent), clock([] { return QTime::currentTime(); }) {}

int TombCounter::expectedNumber(int value) {
    int n = value;
    if (value >= 10 && value <= 99)
        n = std::abs(value / 10 - value % 10);
    // 14 gives 3, but 33 gives 0 and so 2.
    return n <= 1 ? 2 : n;
}

void TombCounter::primaryTap() {
    ++m_primary;
    emit countsChanged();
    check();
}

void TombCounter::secondaryTap() {
    ++m_secondary;
    emit countsChanged();
    check();
}

void TombCounter::longPress() {
    m_primary = 0;
    m_secondary = 0;
    emit countsChanged();
}

void TombCounter::check() {
    const QTime now = clock();
    if (m_primary == expectedNumber(now.hour()) && m_secondary == expectedNumber(now.minute())) {
        // Cleared before triggered() goes out, so its handlers find zero counts.
        m_primary = 0;
        m_secondary = 0;
        emit countsChanged();
        emit triggered();
    }
}

} // namespace nivaro
