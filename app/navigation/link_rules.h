#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace nivaro {

namespace LinkAction {
Q_NAMESPACE
QML_ELEMENT
enum Value {
    Nothing,  // empty link
    External, // opened by the browser
    Internal, // a location of the application
    Rejected, // neither: logged and ignored
};
Q_ENUM_NS(Value)
} // namespace LinkAction

namespace VipGateResult {
Q_NAMESPACE
QML_ELEMENT
enum Value {
    Open,
    ShowModal,   // the item's own notice
    ShowWarning, // "no access" notice
};
Q_ENUM_NS(Value)
} // namespace VipGateResult

// The rules behind tapping a slide, a banner or a VIP-only item; shared by the dashboards and the
// catalog screens.
class LinkRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit LinkRules(QObject* parent = nullptr) : QObject(parent) {}

    static LinkAction::Value classify(const QString& link);
    // The same for a page pushed on top: a location is accepted only when it is a page of the home
    // tabs, never the sign-in screens or the router's dialogs.
    static LinkAction::Value classifyPush(const QString& link);
    static VipGateResult::Value vipGate(bool vipOnly, bool hasAccessToVIP, bool hasModal);

    // Follows a slide or banner link: the browser, the router, or nothing (a rejected link is
    // logged). Returns what was done.
    Q_INVOKABLE nivaro::LinkAction::Value open(const QString& link) const;
    // The same, pushing an application location on top of the current page.
    Q_INVOKABLE nivaro::LinkAction::Value push(const QString& link) const;
    // The gate with the application state's VIP access.
    Q_INVOKABLE nivaro::VipGateResult::Value gate(bool vipOnly, const QVariant& modal) const;
    Q_INVOKABLE QString noAccessText() const;
    // A notice's button: only http(s) addresses open.
    Q_INVOKABLE bool openExternal(const QString& url) const;
};

} // namespace nivaro
