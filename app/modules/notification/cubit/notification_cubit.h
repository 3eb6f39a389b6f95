#pragma once

#include "base/latest_request.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <qcorotask.h>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

class UserRepository;

// One message to the student. The service sends none yet; the keys are the ones it would use.
struct NotificationItem {
    Q_GADGET
    QML_VALUE_TYPE(notificationItem)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString body MEMBER body CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(bool isPublic MEMBER isPublic CONSTANT)
    Q_PROPERTY(bool isRead MEMBER isRead CONSTANT)
public:
    int id = 0;
    QString title;
    QString body;
    QString date;         // as sent ("2024-03-20 10:30:00"); shown in Jalali
    bool isPublic = true; // "IsPublic": to every student, or to this one only
    bool isRead = false;  // "IsRead"
    // Missing keys take the defaults above: a message is never dropped for a missing field.
    static NotificationItem fromMap(const QJsonObject& map);
    bool operator==(const NotificationItem&) const = default;
};

struct NotificationState {
    Q_GADGET
    QML_VALUE_TYPE(notificationState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(QVariantList publicNotifs READ publicList CONSTANT)
    Q_PROPERTY(QVariantList privateNotifs READ privateList CONSTANT)
    Q_PROPERTY(int unreadNotifCount READ unreadNotifCount CONSTANT)
    Q_PROPERTY(int unreadPublicNotifCount READ unreadPublicNotifCount CONSTANT)
    Q_PROPERTY(int unreadPrivateNotifCount READ unreadPrivateNotifCount CONSTANT)
public:
    bool loading = false;
    QString message; // always empty
    QList<NotificationItem> notifs;

    QList<NotificationItem> publicNotifs() const;
    QList<NotificationItem> privateNotifs() const;
    int unreadNotifCount() const;
    int unreadPublicNotifCount() const;
    int unreadPrivateNotifCount() const;
    QVariantList publicList() const;
    QVariantList privateList() const;

    bool operator==(const NotificationState&) const = default;
};

// The student's messages, one holder for the whole process (the badges read it anywhere). It reads
// when a student is signed in and forgets everything at sign-out, so the next student never sees
// the previous one's messages.
class NotificationCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(nivaro::NotificationState state READ state NOTIFY stateChanged)
public:
    using Reader = std::function<QCoro::Task<QList<QJsonObject>>()>;

    // `read` defaults to the user repository's read.
    explicit NotificationCubit(UserRepository& userRepo, Reader read = {}, QObject* parent = nullptr);

    // The process instance, made from the application's context on first use.
    static NotificationCubit* create(QQmlEngine*, QJSEngine*);

    NotificationState state() const { return m_state; }

    QCoro::Task<> onRefresh();
    Q_INVOKABLE void onRefreshTapped();
    // Drops every message and any read still running.
    Q_INVOKABLE void clear();

signals:
    void stateChanged();

private:
    QCoro::Task<> _init();
    QCoro::Task<QList<NotificationItem>> read();
    void emitState(const NotificationState& next);

    UserRepository& m_userRepo;
    Reader m_read;
    NotificationState m_state;
    LatestRequest m_requests;
};

} // namespace nivaro
