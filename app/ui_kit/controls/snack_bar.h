#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// Short notices that slide in above everything. Anyone may call show() without a screen at hand
// (the web-service client announces failures through it); the overlay that the application
// installs at its root draws them. A notice raised before any overlay exists (during start-up)
// waits for the first one.
class SnackBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int hosts READ hosts NOTIFY hostsChanged)
    // Room kept at the bottom for the controls on screen (a tab bar, a page's bar of buttons):
    // notices sit above it, never over them. The largest room any owner asks for.
    Q_PROPERTY(qreal bottomClearance READ bottomClearance NOTIFY bottomClearanceChanged)
public:
    // Not default-constructible: QML takes the process instance from create().
    explicit SnackBar(QObject* parent);
    static SnackBar* instance();
    static SnackBar* create(QQmlEngine*, QJSEngine*);

    static constexpr int displayMs = 3000;
    static constexpr int slideMs = 300;

    // type: a SnackType value; warning when not given.
    Q_INVOKABLE void show(const QString& message, int type = 1);
    // Forgets the notices that wait for an overlay (the connectivity dialog says it all).
    Q_INVOKABLE void clearPending();
    int pendingCount() const { return int(m_pending.size()); }
    // At most this many notices wait, the newest kept; a repeated one waits once.
    static constexpr int maxPending = 3;

    int hosts() const { return m_hosts; }
    qreal bottomClearance() const { return m_bottomClearance; }
    // `owner` keeps `height` free at the bottom while it is on screen (0: no longer); an owner
    // that goes away gives its room back.
    Q_INVOKABLE void keepClear(QObject* owner, qreal height);
    // The overlay registers itself while it is on screen.
    Q_INVOKABLE void attachHost();
    Q_INVOKABLE void detachHost();

signals:
    void shown(const QString& message, int type);
    void hostsChanged();
    void bottomClearanceChanged();

private:
    struct Pending {
        QString message;
        int type;
        bool operator==(const Pending&) const = default;
    };
    void showPending();
    void updateClearance();

    int m_hosts = 0;
    qreal m_bottomClearance = 0;
    QHash<QObject*, qreal> m_clearances;
    QList<Pending> m_pending;
};

} // namespace nivaro
