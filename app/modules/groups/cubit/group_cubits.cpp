/*
 * Runs the booklet and question group pages through one shared piece of logic, FileGroupLogic,
 * which is built once for each record kind. The cubits start its tasks from page events and emit
 * stateChanged when it calls back. A change starts from a copy of m_state, is filtered again where
 * files are affected, and is stored by emitState. After an await the copy is taken afresh, because
 * other tasks may have stored a newer state meanwhile. Tickets from LatestRequest decide whether a
 * finished read may still write its result.
 */
#include "modules/groups/cubit/group_cubits.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "domains/business_repository/business_repository.h"
#include "navigation/context_extentions.h"

#include <exception>

namespace nivaro {

// Maps 1 to the VIP label and 2 to the free one. 0 and unknown numbers get the label for all
// files, matching applyFilterTo, which hides nothing for them.
QString groupAccessTypeLabel(int accessType) {
    switch (accessType) {
    case BookletAccessType::vip:
        // With zero-width non-joiners, as the service's own texts write it.
        return QStringLiteral("وی\u200cای\u200cپی");
    case BookletAccessType::free:
        return QStringLiteral("رایگان");
    default:
        return QStringLiteral("همه");
    }
}

// Not a coroutine itself: it hands back the repository's task, so a failure surfaces where
// getGroup awaits it.
QCoro::Task<BookletGroupDetail> BookletGroupKind::read(const BusinessRepository& b, int groupId,
                                                       QString token) {
    return b.readBookletGroup(groupId, std::move(token));
}
// The bool that comes back is what favorTapped takes as the service's confirmation.
QCoro::Task<bool> BookletGroupKind::mark(const BusinessRepository& b, int id, bool add, QString token) {
    return add ? b.addFavorBooklet(id, std::move(token)) : b.deleteFavorBooklet(id, std::move(token));
}
QCoro::Task<QuestionGroupDetail> QuestionGroupKind::read(const BusinessRepository& b, int groupId,
                                                         QString token) {
    return b.readQuestionGroup(groupId, std::move(token));
}
QCoro::Task<bool> QuestionGroupKind::mark(const BusinessRepository& b, int id, bool add, QString token) {
    return add ? b.addFavorQuestion(id, std::move(token)) : b.deleteFavorQuestion(id, std::move(token));
}

// The single place that stores a state. It compares with sameAs, which does not look into the
// records, so a change to the group or files needs a new version or it is dropped here.
template <class Kind> void FileGroupLogic<Kind>::emitState(const State& next) {
    if (next.sameAs(m_state))
        return;
    m_state = next;
    if (m_changed)
        m_changed();
}

// Rebuilds the shown files from the loaded group and stamps the state with m_nextVersion. It is
// const and does not advance the counter, so callers must increment it first. With three files of
// which one is VIP, vip leaves one, free leaves two and all leaves three. Without a group the list
// ends up empty.
template <class Kind> void FileGroupLogic<Kind>::applyFilterTo(State& s) const {
    s.files.clear();
    if (s.group) {
        for (const Item& item : Kind::files(*s.group)) {
            const bool shown = s.accessType == BookletAccessType::vip    ? item.isVip
                               : s.accessType == BookletAccessType::free ? !item.isVip
                                                                         : true;
            if (shown)
                s.files << item;
        }
    }
    s.version = m_nextVersion;
}

template <class Kind> QCoro::Task<> FileGroupLogic<Kind>::getGroup(bool quiet) {
    if (!m_business)
        throw StateError(QStringLiteral("the group page has no business repository"));
    // Taken before the first await, so the order of the calls counts and not the order of the
    // answers.
    const LatestRequest::Ticket ticket = m_groupRequest.start();
    // Copied because setGroupId may change the id while the token is awaited.
    const int id = groupId;
    try {
        const QString token = co_await tokenIfSignedIn(m_token);
        typename Kind::Detail detail = co_await Kind::read(*m_business, id, token);
        // A newer read has started, so this answer is dropped without touching the state.
        if (!ticket.isLatest())
            co_return;
        State s = m_state;
        const bool hasFiles = !Kind::files(detail).isEmpty();
        s.group = std::move(detail);
        // Judged by the whole group, not the filtered list: a group of free files under the VIP
        // filter is still filled.
        s.pageStatus = hasFiles ? 1 : 0; // filled : empty
        ++m_nextVersion;
        applyFilterTo(s);
        emitState(s);
    } catch (...) {
        // A quiet reread keeps what is shown; the client has already told the student.
        if (quiet)
            co_return;
        // An outdated failure leaves the status alone, though it is still passed on to the caller
        // below.
        if (ticket.isLatest()) {
            State s = m_state;
            s.pageStatus = 2; // error
            emitState(s);
        }
        throw;
    }
}

// Shows loading around one getGroup. The failure is held until loading is off again, then rethrown
// for runDetached.
template <class Kind> QCoro::Task<> FileGroupLogic<Kind>::init() {
    const LatestRequest::Ticket ticket = m_loadingRequest.start();
    State s = m_state;
    s.loading = true;
    emitState(s);
    std::exception_ptr failure;
    try {
        co_await getGroup();
    } catch (...) {
        failure = std::current_exception();
    }
    // A newer full load owns the skeleton (and a closed page has nothing left to change).
    if (ticket.isLatest()) {
        // Read again, since getGroup has stored the group or the error status in the meantime.
        s = m_state;
        s.loading = false;
        emitState(s);
    }
    if (failure)
        std::rethrow_exception(failure);
}

// Leaves the loading flag alone, and does nothing while an init is running, since that already
// brings the group.
template <class Kind> QCoro::Task<> FileGroupLogic<Kind>::refresh() {
    if (m_state.loading)
        co_return;
    co_await getGroup();
}

// Filters the loaded group without a request. Choosing the same value again still gives a new
// version and so a signal.
template <class Kind> void FileGroupLogic<Kind>::accessTypeChanged(int accessType) {
    State s = m_state;
    s.accessType = accessType;
    ++m_nextVersion;
    applyFilterTo(s);
    emitState(s);
}

template <class Kind> void FileGroupLogic<Kind>::applyFilter() {
    accessTypeChanged(m_state.accessType);
}

// Marks the file as busy, asks the service, then updates the flag and rereads the group. An
// unconfirmed answer only clears the busy mark, and a failure also reaches the caller.
template <class Kind> QCoro::Task<> FileGroupLogic<Kind>::favorTapped(int id, bool add) {
    if (!m_business)
        throw StateError(QStringLiteral("the group page has no business repository"));
    // Signed out the page sends the student to sign in instead; nothing may go out without a token.
    if (!m_token.isSignedIn() || !m_token.read)
        co_return;
    // The logic lives inside its owner, so once the owner is gone no member may be used. This
    // local copy can still be asked after the awaits.
    const QPointer<QObject> owner = m_owner;
    State s = m_state;
    s.favorButtonsloading << id;
    emitState(s);
    std::exception_ptr failure;
    bool confirmed = false;
    try {
        const QString token = co_await m_token.read();
        confirmed = co_await Kind::mark(*m_business, id, add, token);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!owner)
        co_return;
    s = m_state;
    if (confirmed && s.group) {
        // The service has the change: show it now, whatever happens to the reread.
        for (Item& item : Kind::files(*s.group))
            if (Kind::id(item) == id)
                item.isFavorite = add;
        ++m_nextVersion;
        // Files holds copies of the group's records, so the new flag reaches the shown list only
        // through a new filter pass.
        applyFilterTo(s);
    }
    s.favorButtonsloading.removeAll(id);
    emitState(s);
    if (failure)
        std::rethrow_exception(failure);
    // Comes after the busy mark is cleared, so the button does not wait for the reread.
    if (confirmed)
        co_await getGroup(true);
}

// The member templates are defined in this source file, so both kinds are instantiated here for
// other sources to link against. A further kind needs its own line.
template class FileGroupLogic<BookletGroupKind>;
template class FileGroupLogic<QuestionGroupKind>;

namespace {
const BusinessRepository* appBusiness() {
    return ContextExtentions::instance()->businessRepo();
}
} // namespace

BookletGroupCubit::BookletGroupCubit(QObject* parent)
    : BookletGroupCubit(appBusiness(), StudentToken::ofApp(), parent) {}
// The callback captures this, which is sound because the logic is a member and does not outlive
// the cubit.
BookletGroupCubit::BookletGroupCubit(const BusinessRepository* business, StudentToken token, QObject* parent)
    : QObject(parent), m_logic(this, business, std::move(token), [this] { emit stateChanged(); }) {}

// Only stores the id. The group shown stays the old one until onInit, onRetry or onRefresh reads
// again.
void BookletGroupCubit::setGroupId(int id) {
    if (id == m_logic.groupId)
        return;
    m_logic.groupId = id;
    emit groupIdChanged();
}
void BookletGroupCubit::onInit() {
    runDetached(m_logic.init(), QStringLiteral("booklet group"));
}
void BookletGroupCubit::onRefresh() {
    runDetached(m_logic.refresh(), QStringLiteral("booklet group refresh"));
}
void BookletGroupCubit::onRetry() {
    runDetached(m_logic.init(), QStringLiteral("booklet group retry"));
}
void BookletGroupCubit::onBookletFilterAcessTypeChanged(int accessType) {
    m_logic.accessTypeChanged(accessType);
}
// Runs the current filter over the loaded files once more, without changing the selection.
void BookletGroupCubit::onselectedBookletFilterAcessTypeChanged() {
    m_logic.applyFilter();
}
void BookletGroupCubit::onAddFavorBookletTapped(int bookletId) {
    runDetached(m_logic.favorTapped(bookletId, true), QStringLiteral("booklet favorite"));
}
void BookletGroupCubit::onDeleteFavorBookletTapped(int bookletId) {
    runDetached(m_logic.favorTapped(bookletId, false), QStringLiteral("booklet favorite"));
}

QuestionGroupCubit::QuestionGroupCubit(QObject* parent)
    : QuestionGroupCubit(appBusiness(), StudentToken::ofApp(), parent) {}
// Same wiring as the booklet cubit; only the kind and the task labels differ.
QuestionGroupCubit::QuestionGroupCubit(const BusinessRepository* business, StudentToken token,
                                       QObject* parent)
    : QObject(parent), m_logic(this, business, std::move(token), [this] { emit stateChanged(); }) {}

// As with booklets, a new id does not start a read by itself.
void QuestionGroupCubit::setGroupId(int id) {
    if (id == m_logic.groupId)
        return;
    m_logic.groupId = id;
    emit groupIdChanged();
}
void QuestionGroupCubit::onInit() {
    runDetached(m_logic.init(), QStringLiteral("question group"));
}
void QuestionGroupCubit::onRefresh() {
    runDetached(m_logic.refresh(), QStringLiteral("question group refresh"));
}
void QuestionGroupCubit::onRetry() {
    runDetached(m_logic.init(), QStringLiteral("question group retry"));
}
void QuestionGroupCubit::onQuestionFilterAcessTypeChanged(int accessType) {
    m_logic.accessTypeChanged(accessType);
}
// Filters again with the value already stored in the state.
void QuestionGroupCubit::onSelectedQuestionFilterAcessType() {
    m_logic.applyFilter();
}
void QuestionGroupCubit::onAddFavorQuestionTapped(int sampleQuestionId) {
    runDetached(m_logic.favorTapped(sampleQuestionId, true), QStringLiteral("question favorite"));
}
void QuestionGroupCubit::onDeleteFavorQuestionTapped(int sampleQuestionId) {
    runDetached(m_logic.favorTapped(sampleQuestionId, false), QStringLiteral("question favorite"));
}

} // namespace nivaro
