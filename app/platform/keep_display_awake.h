#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace nivaro {

// The system's side: keeps the display lit and the machine awake while on.
class DisplayAwake {
public:
    virtual ~DisplayAwake() = default;
    // Whether the system took the request (or its end).
    virtual bool setAwake(bool on) = 0;
};

// The implementation for the OS this build runs on.
std::unique_ptr<DisplayAwake> createNativeDisplayAwake();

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
    // The system's side, created for this OS on first use; tests put their own in.
    static DisplayAwake& system();
    static void setSystem(std::unique_ptr<DisplayAwake> impl);

signals:
    void activeChanged();

private:
    bool m_active = false;
};

} // namespace nivaro
