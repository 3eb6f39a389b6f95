/*
 * Holds the state of the home dashboard: its contents, the link of the free online class and the
 * busy flags of both. Contents are read under a ticket, so only the newest load may store its
 * answer or an error status, while the class link has its own path and flag. Changes are made on a
 * copy of m_state and go through emitState, which also decides when a notice is announced. The
 * profile picture is not stored here but read from the application state on demand.
 */
#include "modules/dashboard/cubit/dashboard_cubit.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/user_repository.h"
#include "navigation/context_extentions.h"
#include "platform/launcher.h"

namespace nivaro {

// An invalid QVariant stands for both cases, no contents yet and contents without a free class.
QVariant DashboardState::freeOnlineClassValue() const {
    if (!contents || !contents->freeOnlineClass)
        return {};
    return QVariant::fromValue(*contents->freeOnlineClass);
}

QVariantList DashboardState::sectionList() const {
    QVariantList out;
    if (contents)
        for (const DashboardSection& s : contents->sections)
            out << QVariant::fromValue(s);
    return out;
}

DashboardCubit::DashboardCubit(QObject* parent)
    : DashboardCubit(ContextExtentions::instance()->businessRepo(), ContextExtentions::instance()->userRepo(),
                     parent) {}

// The public constructor delegates here, so both forward the application's state changes. The
// signal is passed on for each such change, even when the picture stays the same.
DashboardCubit::DashboardCubit(const BusinessRepository* business, UserRepository* user, QObject* parent)
    : QObject(parent), m_business(business), m_user(user) {
    if (AppCubit* app = ContextExtentions::instance()->appCubit())
        connect(app, &AppCubit::stateChanged, this, &DashboardCubit::profileChanged);
}

QString DashboardCubit::profilePicPath() const {
    const AppCubit* app = ContextExtentions::instance()->appCubit();
    if (!app || !app->state().signedIn() || !app->state().user)
        return {};
    return app->state().user->personalPicPath.value_or(QString());
}

bool DashboardCubit::profileRing() const {
    return profilePicPath().isEmpty();
}

// The old notice is taken before m_state is overwritten. A refresh that brings the same notice
// therefore emits stateChanged, because contentsVersion moved on, but not showModal; a first
// notice, or a different one, emits both.
void DashboardCubit::emitState(const DashboardState& next) {
    if (next == m_state)
        return;
    const std::optional<Modal> before = m_state.modal();
    m_state = next;
    emit stateChanged();
    const std::optional<Modal> now = m_state.modal();
    if (now && now != before)
        emit showModal(QVariant::fromValue(*now));
}

QCoro::Task<> DashboardCubit::load(bool withLoading) {
    const LatestRequest::Ticket ticket = m_contentsRequest.start();
    DashboardState s = m_state;
    (withLoading ? s.loading : s.refreshing) = true;
    emitState(s);
    // The failure is held back so that the flags are cleared before it reaches the caller;
    // otherwise the page would stay busy after an error.
    std::exception_ptr failure;
    try {
        co_await getContents(ticket);
    } catch (...) {
        failure = std::current_exception();
    }
    // A newer load owns the flags now; a failure is still passed on (its notice is shown).
    if (ticket.isLatest()) {
        s = m_state;
        s.loading = false;
        s.refreshing = false;
        emitState(s);
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> DashboardCubit::init() {
    return load(true);
}

QCoro::Task<> DashboardCubit::getContents(LatestRequest::Ticket ticket) {
    // Thrown outside the try block, so the page status stays as it was; load still clears its
    // flags.
    if (!m_business)
        throw StateError(QStringLiteral("DashboardCubit has no business repository"));
    try {
        Contents contents = co_await m_business->readContents(0);
        if (!ticket.isLatest())
            co_return;
        DashboardState s = m_state;
        // The sections are checked before contents is moved into the state.
        s.dashboardPageStatus =
            contents.sections.isEmpty() ? DashboardPageStatus::empty : DashboardPageStatus::filled;
        s.contents = std::move(contents);
        s.contentsVersion = m_nextVersion++;
        emitState(s);
    } catch (...) {
        // The contents of the last good answer stay in the state; only the status changes, and an
        // overtaken load does not change even that.
        if (ticket.isLatest()) {
            DashboardState s = m_state;
            s.dashboardPageStatus = DashboardPageStatus::error;
            emitState(s);
        }
        throw;
    }
}

// Does nothing during a first load or retry, but a second refresh is let through and overtakes the
// first.
QCoro::Task<> DashboardCubit::refresh() {
    if (m_state.loading)
        co_return;
    co_await load(false);
}

QCoro::Task<> DashboardCubit::freeOnlineClassTapped(int classId) {
    if (!m_business || !m_user)
        throw StateError(QStringLiteral("DashboardCubit has no repositories"));
    // Becomes null if the cubit is destroyed while the task is suspended.
    QPointer<DashboardCubit> self(this);
    DashboardState s = m_state;
    s.onlineClassLinkLoading = true;
    emitState(s);
    std::exception_ptr failure;
    try {
        const QString token = co_await m_user->readAccessToken();
        OnlineClassLink link = co_await m_business->readFreeOnlineClassLink(classId, token);
        if (self) {
            s = m_state;
            s.onlineClassLink = link;
            emitState(s);
            // Opened here and not in response to stateChanged: a second tap that yields the same
            // link leaves the state equal, so no signal is emitted, yet the link still opens.
            if (m_state.onlineClassLink)
                Launcher::url(m_state.onlineClassLink->link);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Without the cubit there is no state to update, so the task ends here and a held failure is
    // dropped.
    if (!self)
        co_return;
    // Taken afresh from m_state, so contents that a load stored during the awaits are not
    // overwritten by the copy made at the start.
    s = m_state;
    s.onlineClassLinkLoading = false;
    emitState(s);
    if (failure)
        std::rethrow_exception(failure);
}

void DashboardCubit::onInit() {
    runDetached(init(), QStringLiteral("dashboard load"));
}
void DashboardCubit::onRetry() {
    runDetached(init(), QStringLiteral("dashboard retry"));
}
void DashboardCubit::onRefresh() {
    runDetached(refresh(), QStringLiteral("dashboard refresh"));
}
void DashboardCubit::onFreeOnlineClassTapped(int classId) {
    runDetached(freeOnlineClassTapped(classId), QStringLiteral("free class link"));
}

} // namespace nivaro
