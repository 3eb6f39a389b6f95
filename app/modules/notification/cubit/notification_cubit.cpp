/*
 * Keeps the signed-in student's notifications in one state object and tells QML when it changes.
 * Reads start at construction, at the repository's sign-in signal and on a refresh; each takes a
 * ticket from m_requests, and its answer is stored only while that ticket is the newest. Sign-out
 * takes a ticket as well, so a late answer cannot refill the cleared list. The public and private
 * lists and the unread counts are worked out from notifs at each call, not stored.
 */
#include "modules/notification/cubit/notification_cubit.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "domains/user_repository/user_repository.h"
#include "navigation/context_extentions.h"

#include <QJsonValue>
#include <QPointer>
#include <QQmlEngine>
#include <algorithm>

namespace nivaro {

// A value of the wrong JSON type falls back like a missing one, since QJsonValue does not convert:
// an Id sent as the string "7" becomes 0, and an IsRead sent as the number 1 becomes false.
NotificationItem NotificationItem::fromMap(const QJsonObject& map) {
    NotificationItem n;
    n.id = map.value(QStringLiteral("Id")).toInt();
    n.title = map.value(QStringLiteral("Title")).toString();
    n.body = map.value(QStringLiteral("Body")).toString();
    n.date = map.value(QStringLiteral("CreateDate")).toString();
    n.isPublic = map.value(QStringLiteral("IsPublic")).toBool(true);
    n.isRead = map.value(QStringLiteral("IsRead")).toBool(false);
    return n;
}

namespace {
QVariantList toVariants(const QList<NotificationItem>& list) {
    QVariantList out;
    for (const NotificationItem& n : list)
        out << QVariant::fromValue(n);
    return out;
}
int unread(const QList<NotificationItem>& list) {
    return int(std::count_if(list.begin(), list.end(), [](const NotificationItem& n) { return !n.isRead; }));
}
} // namespace

QList<NotificationItem> NotificationState::publicNotifs() const {
    QList<NotificationItem> out;
    for (const NotificationItem& n : notifs)
        if (n.isPublic)
            out << n;
    return out;
}

QList<NotificationItem> NotificationState::privateNotifs() const {
    QList<NotificationItem> out;
    for (const NotificationItem& n : notifs)
        if (!n.isPublic)
            out << n;
    return out;
}

// isPublic splits the list in two, so the partial counts add up to this one: an unread public, a
// read public and an unread private message give 2 in total, 1 public and 1 private.
int NotificationState::unreadNotifCount() const {
    return unread(notifs);
}
int NotificationState::unreadPublicNotifCount() const {
    return unread(publicNotifs());
}
int NotificationState::unreadPrivateNotifCount() const {
    return unread(privateNotifs());
}
QVariantList NotificationState::publicList() const {
    return toVariants(publicNotifs());
}
QVariantList NotificationState::privateList() const {
    return toVariants(privateNotifs());
}

NotificationCubit::NotificationCubit(UserRepository& userRepo, Reader read, QObject* parent)
    : QObject(parent), m_userRepo(userRepo), m_read(std::move(read)) {
    // Calling an empty std::function throws, so the repository's own read fills the gap. The
    // lambda captures the repository's address and not this object.
    if (!m_read)
        m_read = [repo = &m_userRepo]() { return repo->readNotifications(); };
    // Signed in: read afresh; signed out: forget the previous student's messages.
    connect(&m_userRepo, &UserRepository::jwtAuthStream, this, [this](bool signedIn) {
        if (signedIn)
            onRefreshTapped();
        else
            clear();
    });
    // Started after the connection is made, so that a sign-out during the first read already
    // reaches clear().
    runDetached(_init(), QStringLiteral("notifications: first read"));
}

NotificationCubit* NotificationCubit::create(QQmlEngine*, QJSEngine*) {
    // The pointer turns null when the context, as parent, deletes the object, and the next call
    // then makes a new one instead of returning a dangling address.
    static QPointer<NotificationCubit> instance;
    if (!instance) {
        UserRepository* repo = ContextExtentions::instance()->userRepo();
        if (!repo)
            throw StateError("NotificationCubit needs the user repository made by start-up");
        instance = new NotificationCubit(*repo, {}, ContextExtentions::instance());
    }
    // The parent owns the object; without this the QML engine could delete it as well.
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

void NotificationCubit::emitState(const NotificationState& next) {
    // The comparison covers the messages too, so a refresh that brings the same list emits
    // nothing.
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

QCoro::Task<QList<NotificationItem>> NotificationCubit::read() {
    const QList<QJsonObject> maps = co_await m_read();
    QList<NotificationItem> out;
    for (const QJsonObject& map : maps)
        out << NotificationItem::fromMap(map);
    co_return out;
}

QCoro::Task<> NotificationCubit::_init() {
    if (!m_userRepo.checkJwtAuth())
        co_return; // nobody to read for
    const LatestRequest::Ticket ticket = m_requests.start();
    NotificationState loading = m_state;
    loading.loading = true;
    emitState(loading);
    try {
        QList<NotificationItem> notifs = co_await read();
        if (!ticket.isLatest())
            co_return;
        // Built from the current state, not from the copy made before the await, so changes made
        // meanwhile are kept.
        NotificationState next = m_state;
        next.notifs = std::move(notifs);
        next.loading = false;
        emitState(next);
    } catch (...) {
        if (ticket.isLatest()) {
            NotificationState next = m_state;
            next.loading = false;
            emitState(next);
        }
        throw;
    }
}

QCoro::Task<> NotificationCubit::onRefresh() {
    const LatestRequest::Ticket ticket = m_requests.start();
    // A failed read keeps the previous list.
    QList<NotificationItem> notifs = co_await read();
    if (!ticket.isLatest())
        co_return; // signed out meanwhile, or a newer read
    NotificationState next = m_state;
    next.notifs = std::move(notifs);
    // A refresh does not raise this flag itself, but it may have overtaken _init(), whose dropped
    // answer leaves the flag set.
    next.loading = false;
    emitState(next);
}

void NotificationCubit::onRefreshTapped() {
    runDetached(onRefresh(), QStringLiteral("notifications: refresh"));
}

void NotificationCubit::clear() {
    (void)m_requests.start(); // answers of reads still running are dropped
    // The default state has loading off, which matters when sign-out cuts off the first read: that
    // read no longer touches the state.
    emitState(NotificationState{});
}

} // namespace nivaro
