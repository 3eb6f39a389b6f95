#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace nivaro {

struct HomeState {
    Q_GADGET
    QML_VALUE_TYPE(homeState)
    Q_PROPERTY(int selectedIndex MEMBER selectedIndex CONSTANT)
    Q_PROPERTY(bool hasOnlineClass MEMBER hasOnlineClass CONSTANT)
public:
    int selectedIndex = 0;
    bool hasOnlineClass = false;
    bool operator==(const HomeState&) const = default;
};

// One tab of the home shell's bar.
struct HomeDestination {
    Q_GADGET
    QML_VALUE_TYPE(homeDestination)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString activeIcon MEMBER activeIcon CONSTANT)
    Q_PROPERTY(bool badge MEMBER badge CONSTANT)
public:
    QString label;
    QString icon;
    QString activeIcon;
    bool badge = false;
};

// The home shell's state: the tab shown and whether the academy found an online class.
class HomeCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nivaro::HomeState state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool signedIn READ signedIn WRITE setSignedIn NOTIFY stateChanged)
    Q_PROPERTY(QVariantList destinations READ destinationList NOTIFY stateChanged)
public:
    explicit HomeCubit(QObject* parent = nullptr) : QObject(parent) {}

    HomeState state() const { return m_state; }
    bool signedIn() const { return m_signedIn; }
    void setSignedIn(bool signedIn);

    Q_INVOKABLE void onSelectedIndexChanged(int index);
    Q_INVOKABLE void onHasOnlineClass(bool flag);

    // The four tabs; the academy's badge shows only while signed in with an online class.
    static QList<HomeDestination> getDestinations(bool badge);
    QVariantList destinationList() const;

    // The bar's bottom offset: out of sight below tab roots.
    static constexpr int hiddenBarOffset = -100;
    static constexpr int barAnimationMs = 200;

signals:
    void stateChanged();

private:
    void emitState(const HomeState& next);
    HomeState m_state;
    bool m_signedIn = false;
};

} // namespace nivaro
