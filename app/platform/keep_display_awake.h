#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace nivaro {

// While `active` (a video playing), the display stays lit and the machine awake. Several holders
// share one request of the system: it is made when the first becomes active and ended when the
// last one stops or goes away.
class KeepDisplayAwake : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    explicit KeepDisplayAwake(QObject* parent = nullptr);
    ~KeepDisplayAwake() override;

    bool active() const { return m_active; }
    void setActive(bool active);

    // How many holders are active now.
    static int activeHolders();

signals:
    void activeChanged();

private:
    bool m_active = false;
};

} // namespace nivaro
