/*
 * Reads the student's favorite booklets, questions and videos, and adds or removes marks on them,
 * publishing each step as a new state. The work is done by four template coroutines (getList,
 * retry, marked and filterApplied), and three FavoriteKind constants tell them which state fields
 * and which service calls to use. A step copies m_state, changes the copy and hands it to
 * emitState; after an await the copy is taken afresh, because other coroutines may have changed
 * the state meanwhile. LatestRequest tickets keep a slow older answer from replacing a newer one.
 */
#include "modules/favorites/cubit/favorites_cubit.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "domains/business_repository/business_repository.h"
#include "navigation/context_extentions.h"

#include <QPointer>
#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <exception>

namespace nivaro {

// A value other than vip or free, so also one that the enum does not have, gives no restriction.
std::optional<bool> FavoriteFilterState::isVip() const {
    if (accessType == FavoriteAccessType::vip)
        return true;
    if (accessType == FavoriteAccessType::free)
        return false;
    return std::nullopt;
}

// Only -1 means every level; 0 or another negative number is passed on as a real id.
std::optional<int> FavoriteFilterState::levelId() const {
    return selectedLevelId == -1 ? std::nullopt : std::optional<int>(selectedLevelId);
}

namespace {
// Keeps order and duplicates, so [5, 5] stays [5, 5].
QVariantList ids(const QList<int>& list) {
    QVariantList out;
    for (int id : list)
        out << id;
    return out;
}
// Both choice boxes are filled through this, so the QML can rely on the same two keys for access
// types and levels.
QVariantMap choice(int value, const QString& title) {
    return QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("title"), title}};
}
} // namespace

QVariantList FavoritesState::bookletBusyValue() const {
    return ids(favBookletButtonloading);
}
QVariantList FavoritesState::questionBusyValue() const {
    return ids(favQuestionButtonloading);
}
QVariantList FavoritesState::videoBusyValue() const {
    return ids(favVideoButtonloading);
}

QVariantList FavoritesState::levelChoices() const {
    // The -1 entry matches the default selectedLevelId, so an untouched filter has a choice to
    // show even before the levels are loaded.
    QVariantList out{choice(-1, QStringLiteral("همه"))};
    for (const EducationalLevel& l : educationalLevels)
        out << choice(l.value, l.text);
    return out;
}

// The records and the levels are not compared, only listsVersion. Code that changes them without
// taking a new version produces a state that looks equal, and emitState drops it. A new field has
// to be added here for the same reason.
bool FavoritesState::operator==(const FavoritesState& o) const {
    return loading == o.loading && favBookletRetryloading == o.favBookletRetryloading &&
           favQuestionRetryloading == o.favQuestionRetryloading &&
           favVideoRetryloading == o.favVideoRetryloading &&
           favBookletButtonloading == o.favBookletButtonloading &&
           favQuestionButtonloading == o.favQuestionButtonloading &&
           favVideoButtonloading == o.favVideoButtonloading && bookletFillter == o.bookletFillter &&
           bookletTempFillter == o.bookletTempFillter && questionFillter == o.questionFillter &&
           questionTempFillter == o.questionTempFillter && videoFillter == o.videoFillter &&
           videoTempFillter == o.videoTempFillter && favBookletsPageStatus == o.favBookletsPageStatus &&
           favQuestionsPageStatus == o.favQuestionsPageStatus &&
           favVideosPageStatus == o.favVideosPageStatus && listsVersion == o.listsVersion;
}

// One of the three lists: where its fields lie in the state and how the service is asked.
template <class Item> struct FavoriteKind {
    // Pointers to members, so one template can reach its own list's fields on whichever copy of
    // the state it holds, as in s.*(kind.list).
    QList<Item> FavoritesState::*list;
    QList<int> FavoritesState::*busy;
    bool FavoritesState::*retrying;
    int FavoritesState::*status;
    FavoriteFilterState FavoritesState::*filter;
    FavoriteFilterState FavoritesState::*temp;
    // Picks the entry of m_listRequests, so it must stay within 0 to 2 and differ between the
    // kinds. With a shared index, reading one list would outdate the running read of another.
    int index; // which of the cubit's three list requests
    // The three record types name their id differently, so the templates ask for it through this
    // function.
    int (*id)(const Item&);
    QCoro::Task<QList<Item>> (*read)(const BusinessRepository&, FavoriteFilterState, QString);
    // The bool argument chooses between adding and deleting the mark; a true result means that the
    // service has made the change.
    QCoro::Task<bool> (*mark)(const BusinessRepository&, int, bool, QString);
};

namespace {
// The initialisers go by position and must follow the field order of FavoriteKind. Neighbours such
// as filter and temp have the same type, so swapping them would still compile and would send the
// unapplied draft to the service.
const FavoriteKind<Booklet> bookletKind{
    &FavoritesState::favBooklets,
    &FavoritesState::favBookletButtonloading,
    &FavoritesState::favBookletRetryloading,
    &FavoritesState::favBookletsPageStatus,
    &FavoritesState::bookletFillter,
    &FavoritesState::bookletTempFillter,
    0,
    [](const Booklet& b) { return b.bookletId; },
    [](const BusinessRepository& r, FavoriteFilterState f, QString token) {
        // The filter becomes request values only here: vip with level 3 is asked as true and 3,
        // the default filter as two absent values.
        return r.readFavorBooklet(f.isVip(), f.levelId(), std::move(token));
    },
    [](const BusinessRepository& r, int id, bool add, QString token) {
        return add ? r.addFavorBooklet(id, std::move(token)) : r.deleteFavorBooklet(id, std::move(token));
    }};
const FavoriteKind<Question> questionKind{
    &FavoritesState::favQuestions,
    &FavoritesState::favQuestionButtonloading,
    &FavoritesState::favQuestionRetryloading,
    &FavoritesState::favQuestionsPageStatus,
    &FavoritesState::questionFillter,
    &FavoritesState::questionTempFillter,
    1,
    [](const Question& q) { return q.sampleQuestionId; },
    [](const BusinessRepository& r, FavoriteFilterState f, QString token) {
        return r.readFavorQuestion(f.isVip(), f.levelId(), std::move(token));
    },
    [](const BusinessRepository& r, int id, bool add, QString token) {
        return add ? r.addFavorQuestion(id, std::move(token)) : r.deleteFavorQuestion(id, std::move(token));
    }};
const FavoriteKind<Video> videoKind{&FavoritesState::favVideos,
                                    &FavoritesState::favVideoButtonloading,
                                    &FavoritesState::favVideoRetryloading,
                                    &FavoritesState::favVideosPageStatus,
                                    &FavoritesState::videoFillter,
                                    &FavoritesState::videoTempFillter,
                                    2,
                                    [](const Video& v) { return v.trainingVideoId; },
                                    [](const BusinessRepository& r, FavoriteFilterState f, QString token) {
                                        return r.readFavorVideos(f.isVip(), f.levelId(), std::move(token));
                                    },
                                    [](const BusinessRepository& r, int id, bool add, QString token) {
                                        // The video calls take the token before the id, unlike the
                                        // booklet and question calls.
                                        return add ? r.addFavorVideo(std::move(token), id)
                                                   : r.deleteFavorVideo(std::move(token), id);
                                    }};

const BusinessRepository* appBusiness() {
    return ContextExtentions::instance()->businessRepo();
}
} // namespace

// QML can create the object only through this constructor, so the app-wide repository and token
// are fetched here; the other constructor takes them from its caller.
FavoritesCubit::FavoritesCubit(QObject* parent)
    : FavoritesCubit(appBusiness(), StudentToken::ofApp(), parent) {}
// The repository is kept as a plain pointer and has to outlive the cubit. It may be null, in which
// case getList and marked throw a StateError.
FavoritesCubit::FavoritesCubit(const BusinessRepository* business, StudentToken token, QObject* parent)
    : QObject(parent), m_business(business), m_token(std::move(token)) {}

QVariantList FavoritesCubit::accessTypes() {
    return {choice(FavoriteAccessType::all, QStringLiteral("همه")),
            choice(FavoriteAccessType::vip, QStringLiteral("وی\u200cای\u200cپی")),
            choice(FavoriteAccessType::free, QStringLiteral("رایگان"))};
}

int FavoritesCubit::videoColumns(qreal width) {
    // A width of 400 gives 2.2 and so 2 columns, 1000 gives 5.5 and is capped to 4, and 100 gives
    // 0.5, which floors to 0 and is raised to 1.
    return std::max(1, int(std::floor(std::min(width / 180.0, 4.0))));
}

// The state changes only through here. An equal state sends no signal, and m_state is set before
// the signal so that handlers read the new value.
void FavoritesCubit::emitState(const FavoritesState& next) {
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

// Reads one list with its applied filter and stores records, status and version in one step, so
// QML does not see new records beside an old status. A failure goes on to the awaiting caller
// unless quiet is set.
template <class Item> QCoro::Task<> FavoritesCubit::getList(const FavoriteKind<Item>& kind, bool quiet) {
    // Thrown inside a coroutine, so the caller meets it when awaiting the task and not at the call
    // itself.
    if (!m_business)
        throw StateError(QStringLiteral("the favorites have no business repository"));
    // Signed out there is nothing of the student's to read, and asking without a token would
    // be answered 401, which signs out.
    if (!m_token.isSignedIn() || !m_token.read)
        co_return;
    // The ticket is taken after the sign-in check, so a call that reads nothing does not outdate a
    // read that is running.
    LatestRequest& request = m_listRequests[kind.index];
    const LatestRequest::Ticket ticket = request.start();
    // Copied before the first await: a filter applied later starts its own read and does not alter
    // this one.
    const FavoriteFilterState filter = m_state.*(kind.filter);
    try {
        const QString token = co_await m_token.read();
        // Both awaits lie before the ticket check, so a read overtaken during either of them
        // leaves the state alone.
        QList<Item> items = co_await kind.read(*m_business, filter, token);
        if (!ticket.isLatest())
            co_return;
        // Copied only now; a copy from before the awaits would undo whatever changed in the
        // meantime, such as a busy button.
        FavoritesState s = m_state;
        // Must come before the next line, which moves the items away.
        s.*(kind.status) = items.isEmpty() ? FavoritesPageStatus::empty : FavoritesPageStatus::filled;
        s.*(kind.list) = std::move(items);
        s.listsVersion = m_nextVersion++;
        emitState(s);
    } catch (...) {
        // A quiet reread keeps what is shown; the client has already told the student.
        if (quiet)
            co_return;
        // An overtaken read must not put an error over the newer one's result. The records already
        // held stay in the state; only the status changes.
        if (ticket.isLatest()) {
            FavoritesState s = m_state;
            s.*(kind.status) = FavoritesPageStatus::error;
            emitState(s);
        }
        throw;
    }
}

// Has its own request, so it neither outdates nor is outdated by the list reads. A failure leaves
// the former levels in place and reaches init.
QCoro::Task<> FavoritesCubit::getEducationalLevels() {
    const LatestRequest::Ticket ticket = m_levelsRequest.start();
    QList<EducationalLevel> levels = co_await m_business->readEducationalLevels();
    if (!ticket.isLatest())
        co_return;
    FavoritesState s = m_state;
    s.educationalLevels = std::move(levels);
    // The levels share the version of the lists, since operator== does not look at them either.
    s.listsVersion = m_nextVersion++;
    emitState(s);
}

QCoro::Task<> FavoritesCubit::getFavBooklets(bool quiet) {
    return getList(bookletKind, quiet);
}
QCoro::Task<> FavoritesCubit::getFavQuestions(bool quiet) {
    return getList(questionKind, quiet);
}
QCoro::Task<> FavoritesCubit::getFavVideos(bool quiet) {
    return getList(videoKind, quiet);
}

// Loads everything for the page under one loading flag. That flag is shared with filterApplied
// through m_loadingRequest: if a filter is applied while init still runs, init leaves the flag
// alone and filterApplied clears it.
QCoro::Task<> FavoritesCubit::init() {
    if (!m_token.isSignedIn())
        co_return;
    const LatestRequest::Ticket ticket = m_loadingRequest.start();
    FavoritesState s = m_state;
    s.loading = true;
    emitState(s);
    // All four start before any is awaited.
    QCoro::Task<> reads[] = {getFavQuestions(), getFavBooklets(), getFavVideos(), getEducationalLevels()};
    // Only the first failure is kept. The loop goes on awaiting the other reads, so one failing
    // list does not stop the rest and loading ends only when all four are done.
    std::exception_ptr failure;
    for (QCoro::Task<>& read : reads) {
        try {
            co_await std::move(read);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    // The state is copied again here, because the reads have put their lists into m_state since
    // the copy above.
    if (ticket.isLatest()) {
        s = m_state;
        s.loading = false;
        emitState(s);
    }
    if (failure)
        std::rethrow_exception(failure);
}

// Reads one list again with its own retry flag, leaving the page-wide loading flag alone. The
// failure is held back until the flag is cleared, otherwise the retry button would stay busy after
// an error.
template <class Item> QCoro::Task<> FavoritesCubit::retry(const FavoriteKind<Item>& kind) {
    // The object may be deleted while the read is awaited; the pointer then turns null and the
    // members must not be touched.
    const QPointer<FavoritesCubit> self(this);
    FavoritesState s = m_state;
    s.*(kind.retrying) = true;
    emitState(s);
    std::exception_ptr failure;
    try {
        co_await getList(kind, false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Brings in the list and status that getList has just stored; the older copy would overwrite
    // them.
    s = m_state;
    s.*(kind.retrying) = false;
    emitState(s);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> FavoritesCubit::bookletRetry() {
    return retry(bookletKind);
}
QCoro::Task<> FavoritesCubit::questionRetry() {
    return retry(questionKind);
}
QCoro::Task<> FavoritesCubit::videoRetry() {
    return retry(videoKind);
}

// Does nothing while init or an applied filter holds the loading flag, even when the filter
// belongs to another list. The same goes for the other two refreshes.
QCoro::Task<> FavoritesCubit::bookletRefresh() {
    if (!m_state.loading)
        co_await getFavBooklets();
}
QCoro::Task<> FavoritesCubit::questionRefresh() {
    if (!m_state.loading)
        co_await getFavQuestions();
}
QCoro::Task<> FavoritesCubit::videoRefresh() {
    if (!m_state.loading)
        co_await getFavVideos();
}

// Sends one mark change, applies it to the shown list once the service confirms it, then rereads
// the list quietly. The item's id stands in the busy list from before the request until its
// answer.
template <class Item> QCoro::Task<> FavoritesCubit::marked(const FavoriteKind<Item>& kind, int id, bool add) {
    if (!m_business)
        throw StateError(QStringLiteral("the favorites have no business repository"));
    if (!m_token.isSignedIn() || !m_token.read)
        co_return;
    const QPointer<FavoritesCubit> self(this);
    FavoritesState s = m_state;
    (s.*(kind.busy)) << id;
    emitState(s);
    std::exception_ptr failure;
    // Stays false both when the call throws and when the service answers false; then only the busy
    // id is removed, with no change to the list and no reread.
    bool confirmed = false;
    try {
        const QString token = co_await m_token.read();
        confirmed = co_await kind.mark(*m_business, id, add, token);
    } catch (...) {
        failure = std::current_exception();
    }
    // When the cubit is gone, the failure is dropped with it.
    if (!self)
        co_return;
    s = m_state;
    if (confirmed) {
        // The service has the change: show it now; the reread below only brings the service's order.
        QList<Item>& list = s.*(kind.list);
        // Adding only flags an item that is already in the list; one that is not there appears
        // with the reread. Deleting takes the item out at once.
        if (add) {
            for (Item& item : list)
                if (kind.id(item) == id)
                    item.isFavorite = true;
        } else {
            list.removeIf([&](const Item& item) { return kind.id(item) == id; });
            // Deleting 7 from [7] leaves an empty list, so filled becomes empty. An error status
            // is kept, since it tells of the last read and not of the length of the list.
            if (list.isEmpty() && s.*(kind.status) == FavoritesPageStatus::filled)
                s.*(kind.status) = FavoritesPageStatus::empty;
        }
        // Without a new version the edited list would compare equal to the old one and might not
        // be shown.
        s.listsVersion = m_nextVersion++;
    }
    (s.*(kind.busy)).removeAll(id);
    emitState(s);
    // Comes after the state is emitted, so the item's button is free again even when the request
    // failed.
    if (failure)
        std::rethrow_exception(failure);
    // The reread is quiet because the mark itself has succeeded: a failure here should not look
    // like a failed mark.
    if (confirmed)
        co_await getList(kind, true);
}

QCoro::Task<> FavoritesCubit::bookletMarked(int id, bool add) {
    return marked(bookletKind, id, add);
}
QCoro::Task<> FavoritesCubit::questionMarked(int id, bool add) {
    return marked(questionKind, id, add);
}
QCoro::Task<> FavoritesCubit::videoMarked(int id, bool add) {
    return marked(videoKind, id, add);
}

template <class Item> QCoro::Task<> FavoritesCubit::filterApplied(const FavoriteKind<Item>& kind) {
    const LatestRequest::Ticket ticket = m_loadingRequest.start();
    FavoritesState s = m_state;
    s.loading = true;
    s.*(kind.filter) = s.*(kind.temp);
    emitState(s);
    std::exception_ptr failure;
    try {
        co_await getList(kind, false);
    } catch (...) {
        failure = std::current_exception();
    }
    // If init or another filter has started since, that one clears the loading flag.
    if (ticket.isLatest()) {
        s = m_state;
        s.loading = false;
        emitState(s);
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> FavoritesCubit::bookletFilterApplied() {
    return filterApplied(bookletKind);
}
QCoro::Task<> FavoritesCubit::questionFilterApplied() {
    return filterApplied(questionKind);
}
QCoro::Task<> FavoritesCubit::videoFilterApplied() {
    return filterApplied(videoKind);
}

// This and the other slots that start work have no one to await them, so the task goes to
// runDetached with a label for the work. Results come back through the state.
void FavoritesCubit::onInit() {
    runDetached(init(), QStringLiteral("favorites"));
}
void FavoritesCubit::onFavBookletRefresh() {
    runDetached(bookletRefresh(), QStringLiteral("favorite booklets"));
}
void FavoritesCubit::onFavQuestionRefresh() {
    runDetached(questionRefresh(), QStringLiteral("favorite questions"));
}
void FavoritesCubit::onFavVideoRefresh() {
    runDetached(videoRefresh(), QStringLiteral("favorite videos"));
}
void FavoritesCubit::onFavBookletRetry() {
    runDetached(bookletRetry(), QStringLiteral("favorite booklets"));
}
void FavoritesCubit::onFavQuestionRetry() {
    runDetached(questionRetry(), QStringLiteral("favorite questions"));
}
void FavoritesCubit::onFavVideoRetry() {
    runDetached(videoRetry(), QStringLiteral("favorite videos"));
}
void FavoritesCubit::onAddFavBookletTapped(int bookletId) {
    runDetached(bookletMarked(bookletId, true), QStringLiteral("favorite booklet"));
}
void FavoritesCubit::onDeleteFavBookletTapped(int bookletId) {
    runDetached(bookletMarked(bookletId, false), QStringLiteral("favorite booklet"));
}
void FavoritesCubit::onAddFavQuestionTapped(int sampleQuestionId) {
    runDetached(questionMarked(sampleQuestionId, true), QStringLiteral("favorite question"));
}
void FavoritesCubit::onDeleteFavQuestionTapped(int sampleQuestionId) {
    runDetached(questionMarked(sampleQuestionId, false), QStringLiteral("favorite question"));
}
void FavoritesCubit::onAddFavVideoTapped(int trainingVideoId) {
    runDetached(videoMarked(trainingVideoId, true), QStringLiteral("favorite video"));
}
void FavoritesCubit::onDeleteFavVideoTapped(int trainingVideoId) {
    runDetached(videoMarked(trainingVideoId, false), QStringLiteral("favorite video"));
}

// The draft starts from the applied filter each time the sheet opens, so choices left unapplied
// are dropped: with all applied and vip picked but not applied, reopening shows all again.
void FavoritesCubit::onFavBookletFilterBtmsShown() {
    FavoritesState s = m_state;
    s.bookletTempFillter = s.bookletFillter;
    emitState(s);
}
void FavoritesCubit::onFavQuestionFilterBtmsShown() {
    FavoritesState s = m_state;
    s.questionTempFillter = s.questionFillter;
    emitState(s);
}
void FavoritesCubit::onFavVideoFilterBtmsShown() {
    FavoritesState s = m_state;
    s.videoTempFillter = s.videoFillter;
    emitState(s);
}
// Changes only the draft; nothing is read until the filter is applied.
void FavoritesCubit::onFavBookletFilterAcessTypeChanged(int accessType) {
    FavoritesState s = m_state;
    s.bookletTempFillter.accessType = accessType;
    emitState(s);
}
// Passing -1 goes back to every level.
void FavoritesCubit::onFavBookletFilterLevelChanged(int levelId) {
    FavoritesState s = m_state;
    s.bookletTempFillter.selectedLevelId = levelId;
    emitState(s);
}
// Each list has its own draft, so this leaves the booklet and video filters as they are.
void FavoritesCubit::onFavQuestionFilterAcessTypeChanged(int accessType) {
    FavoritesState s = m_state;
    s.questionTempFillter.accessType = accessType;
    emitState(s);
}
void FavoritesCubit::onFavQuestionFilterLevelChanged(int levelId) {
    FavoritesState s = m_state;
    s.questionTempFillter.selectedLevelId = levelId;
    emitState(s);
}
void FavoritesCubit::onFavVideoFilterAcessTypeChanged(int accessType) {
    FavoritesState s = m_state;
    s.videoTempFillter.accessType = accessType;
    emitState(s);
}
void FavoritesCubit::onFavVideoFilterLevelChanged(int levelId) {
    FavoritesState s = m_state;
    s.videoTempFillter.selectedLevelId = levelId;
    emitState(s);
}

// Awaits an applied filter and then signals that it has finished, whatever the outcome, so a
// waiting sheet is not left hanging after a failure.
void FavoritesCubit::runApplied(QCoro::Task<> task, int kind) {
    // The lambda captures nothing on purpose: parameters are kept in the coroutine's frame, while
    // captures live in the lambda object, which is gone once runApplied returns and the coroutine
    // may still be waiting.
    auto run = [](QPointer<FavoritesCubit> self, QCoro::Task<> applied, int which) -> QCoro::Task<> {
        std::exception_ptr failure;
        try {
            co_await std::move(applied);
        } catch (...) {
            failure = std::current_exception();
        }
        // Emitted before the failure is rethrown, as nothing after the rethrow would run.
        if (self)
            emit self->filterApplyFinished(which);
        if (failure)
            std::rethrow_exception(failure);
    };
    runDetached(run(this, std::move(task), kind), QStringLiteral("favorites filter"));
}
// The numbers 0, 1 and 2 here and below follow the index of the FavoriteKind constants.
void FavoritesCubit::onFavBookletFilterApplied() {
    runApplied(bookletFilterApplied(), 0);
}
void FavoritesCubit::onFavQuestionFilterApplied() {
    runApplied(questionFilterApplied(), 1);
}
void FavoritesCubit::onFavVideoFilterApplied() {
    runApplied(videoFilterApplied(), 2);
}

} // namespace nivaro
