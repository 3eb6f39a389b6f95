#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace nivaro {

// The pressing rules shared by every button. `given` is the caller's loading field: undefined
// (absent) means the button drives its spinner itself while its action runs; a boolean means the
// caller drives it, and each new boolean the caller supplies is taken over.
class PressGate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant given READ given WRITE setGiven NOTIFY givenChanged)
    Q_PROPERTY(bool disabled MEMBER m_disabled NOTIFY disabledChanged)
    Q_PROPERTY(bool hasAction MEMBER m_hasAction NOTIFY hasActionChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool automatic READ automatic NOTIFY givenChanged)
public:
    explicit PressGate(QObject* parent = nullptr);

    QVariant given() const { return m_given; }
    void setGiven(const QVariant& value);
    bool loading() const { return m_loading; }
    bool automatic() const;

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

private:
    void setLoading(bool value);

    QVariant m_given;
    bool m_disabled = false;
    bool m_hasAction = false;
    bool m_loading = false;
};

} // namespace nivaro
