#pragma once

#include <QObject>
#include <QTime>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace nivaro {

// The counters behind the hidden gesture: primary taps must match a number derived from the
// current hour and secondary taps one from the current minute.
class TombCounter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int primaryTaps READ primaryTaps NOTIFY countsChanged)
    Q_PROPERTY(int secondaryTaps READ secondaryTaps NOTIFY countsChanged)
public:
    explicit TombCounter(QObject* parent = nullptr);

    // The digit rule: two digits give their absolute difference; 0 or 1 become 2.
    static int expectedNumber(int value);

    int primaryTaps() const { return m_primary; }
    int secondaryTaps() const { return m_secondary; }

    Q_INVOKABLE void primaryTap();
    Q_INVOKABLE void secondaryTap();
    Q_INVOKABLE void longPress();

    std::function<QTime()> clock;

signals:
    void countsChanged();
    void triggered();

private:
    void check();
    int m_primary = 0;
    int m_secondary = 0;
};

} // namespace nivaro
