#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace nivaro {

// The pressing rules shared by every control that starts work (a request, a navigation, a
// download). `given` is the caller's loading field: undefined (absent) means the control drives
// its spinner itself while its action runs; a boolean means the caller drives it, and each new
// boolean the caller supplies is taken over. Whatever drives the spinner, a control is inert from
// begin() until finish(): an action that returns a promise or a PendingWork keeps it inert until
// that settles, so a second tap while the work runs does nothing.
class PressGate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant given READ given WRITE setGiven NOTIFY givenChanged)
    Q_PROPERTY(bool disabled MEMBER m_disabled NOTIFY disabledChanged)
    Q_PROPERTY(bool hasAction MEMBER m_hasAction NOTIFY hasActionChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool automatic READ automatic NOTIFY givenChanged)
    // The action's work is running (from begin() to finish()).
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    explicit PressGate(QObject* parent = nullptr);

    QVariant given() const { return m_given; }
    void setGiven(const QVariant& value);
    bool loading() const { return m_loading; }
    bool automatic() const;
    bool running() const { return m_running; }

    // True when the tap goes through and the action is to be run; with automatic loading the
    // spinner is then on until finish().
    Q_INVOKABLE bool begin();
    // The action has completed (or failed).
    Q_INVOKABLE void finish();

signals:
    void givenChanged();
    void disabledChanged();
    void hasActionChanged();
    void loadingChanged();
    void runningChanged();

private:
    void setLoading(bool value);

    QVariant m_given;
    bool m_disabled = false;
    bool m_hasAction = false;
    bool m_loading = false;
    bool m_running = false;
};

} // namespace nivaro
