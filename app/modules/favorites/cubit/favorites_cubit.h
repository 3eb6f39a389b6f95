/*
 * Holds the whole state of the favorites page as one value and gives QML the object that changes
 * it. QML reads the state property and calls the on... methods; those start coroutines or edit a
 * draft filter, and stateChanged then tells QML to read the state again. Each list has an applied
 * filter, which is sent with its reads, and a draft, which is edited until it is applied. The
 * coroutines can also be awaited directly, and then pass their failures to the caller.
 */
#pragma once

#include "base/latest_request.h"
#include "domains/business_repository/models/catalog_items.h"
#include "domains/business_repository/models/json_reader.h"
#include "domains/business_repository/models/reference_records.h"
#include "navigation/student_token.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class BusinessRepository;

namespace FavoriteAccessType {
// QML reaches enum values only by names that start with a capital letter, so each value has a
// capitalised alias with the same number.
Q_NAMESPACE
QML_ELEMENT
enum Value { all, vip, free, All = all, Vip = vip, Free = free };
Q_ENUM_NS(Value)
} // namespace FavoriteAccessType

namespace FavoritesPageStatus {
// The state stores these as int, which QML can compare with the enum values directly.
Q_NAMESPACE
QML_ELEMENT
enum Value { empty, filled, error, Empty = empty, Filled = filled, Error = error };
Q_ENUM_NS(Value)
} // namespace FavoritesPageStatus

// The properties are CONSTANT because a gadget has no change signals: QML sees a new filter only
// as part of a new FavoritesState.
struct FavoriteFilterState {
    Q_GADGET
    QML_VALUE_TYPE(favoriteFilterState)
    Q_PROPERTY(int accessType MEMBER accessType CONSTANT)
    Q_PROPERTY(int selectedLevelId MEMBER selectedLevelId CONSTANT)
public:
    // Holds a FavoriteAccessType value as a plain number, the form in which QML passes it.
    int accessType = FavoriteAccessType::all;
    int selectedLevelId = -1; // every level
    // The request values: "IsVip" absent for all; "LevelId" absent for -1.
    std::optional<bool> isVip() const;
    std::optional<int> levelId() const;
    // Covers new members by itself, unlike the hand-written comparison of FavoritesState, which
    // uses this one for its six filters.
    bool operator==(const FavoriteFilterState&) const = default;
};

// A snapshot that is replaced as a whole. QML gets copies and cannot change the cubit through
// them.
struct FavoritesState {
    Q_GADGET
    QML_VALUE_TYPE(favoritesState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(bool favBookletRetryloading MEMBER favBookletRetryloading CONSTANT)
    Q_PROPERTY(bool favQuestionRetryloading MEMBER favQuestionRetryloading CONSTANT)
    Q_PROPERTY(bool favVideoRetryloading MEMBER favVideoRetryloading CONSTANT)
    Q_PROPERTY(QVariantList favBookletButtonloading READ bookletBusyValue CONSTANT)
    Q_PROPERTY(QVariantList favQuestionButtonloading READ questionBusyValue CONSTANT)
    Q_PROPERTY(QVariantList favVideoButtonloading READ videoBusyValue CONSTANT)
    Q_PROPERTY(QVariantList favBooklets READ favBookletsValue CONSTANT)
    Q_PROPERTY(QVariantList favQuestions READ favQuestionsValue CONSTANT)
    Q_PROPERTY(QVariantList favVideos READ favVideosValue CONSTANT)
    Q_PROPERTY(nivaro::FavoriteFilterState bookletFillter MEMBER bookletFillter CONSTANT)
    Q_PROPERTY(nivaro::FavoriteFilterState bookletTempFillter MEMBER bookletTempFillter CONSTANT)
    Q_PROPERTY(nivaro::FavoriteFilterState questionFillter MEMBER questionFillter CONSTANT)
    Q_PROPERTY(nivaro::FavoriteFilterState questionTempFillter MEMBER questionTempFillter CONSTANT)
    Q_PROPERTY(nivaro::FavoriteFilterState videoFillter MEMBER videoFillter CONSTANT)
    Q_PROPERTY(nivaro::FavoriteFilterState videoTempFillter MEMBER videoTempFillter CONSTANT)
    // The level box's choices [{value, title}], "همه" (-1) first.
    Q_PROPERTY(QVariantList educationalLevels READ levelChoices CONSTANT)
    Q_PROPERTY(int favBookletsPageStatus MEMBER favBookletsPageStatus CONSTANT)
    Q_PROPERTY(int favQuestionsPageStatus MEMBER favQuestionsPageStatus CONSTANT)
    Q_PROPERTY(int favVideosPageStatus MEMBER favVideosPageStatus CONSTANT)
public:
    // Covers the whole page: set by init and by applying a filter on one of the lists. Refreshes
    // do nothing while it is set.
    bool loading = false;
    // The three retry flags each belong to one list, so retrying one leaves the others usable.
    bool favBookletRetryloading = false;
    bool favQuestionRetryloading = false;
    bool favVideoRetryloading = false;
    // Ids of the items whose mark change is still waiting for its answer, so only those buttons
    // need to show as busy.
    QList<int> favBookletButtonloading;
    QList<int> favQuestionButtonloading;
    QList<int> favVideoButtonloading;
    // The records of the last successful read, less those whose mark was removed since.
    QList<Booklet> favBooklets;
    QList<Question> favQuestions;
    QList<Video> favVideos;
    // The applied filter: refresh, retry and the reread after a mark use it too.
    FavoriteFilterState bookletFillter;
    // The draft: filled from the applied filter when the sheet opens, and copied back when it is
    // applied.
    FavoriteFilterState bookletTempFillter;
    FavoriteFilterState questionFillter;
    FavoriteFilterState questionTempFillter;
    FavoriteFilterState videoFillter;
    FavoriteFilterState videoTempFillter;
    // Only the levels from the service. The QML property of this name goes through levelChoices,
    // which puts the -1 entry in front.
    QList<EducationalLevel> educationalLevels;
    // Also the value before the first read, so it says that the service has no items only once
    // loading has ended.
    int favBookletsPageStatus = FavoritesPageStatus::empty;
    int favQuestionsPageStatus = FavoritesPageStatus::empty;
    int favVideosPageStatus = FavoritesPageStatus::empty;
    // Changes with every change of the three lists or the levels, so that states compare
    // without comparing records.
    int listsVersion = 0;

    QVariantList bookletBusyValue() const;
    QVariantList questionBusyValue() const;
    QVariantList videoBusyValue() const;
    // Builds a new list at each read of the property, so QML code that needs several records does
    // better to keep the result.
    QVariantList favBookletsValue() const { return variantList(favBooklets); }
    QVariantList favQuestionsValue() const { return variantList(favQuestions); }
    QVariantList favVideosValue() const { return variantList(favVideos); }
    QVariantList levelChoices() const;
    bool operator==(const FavoritesState& o) const;
};

// Defined in the .cpp together with the bodies of the templates that take it, so those can be
// instantiated only there.
template <class Item> struct FavoriteKind;

// The favorites tab: the student's marked booklets, sample questions and videos, each with its own
// filter. Marks live on the service: a confirmed change shows at once and the list is then read
// again quietly (a failed reread keeps the list). Signed out, nothing is read or sent.
class FavoritesCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nivaro::FavoritesState state READ state NOTIFY stateChanged)
    // The access-type box's choices [{value, title}].
    Q_PROPERTY(QVariantList accessTypes READ accessTypes CONSTANT)
public:
    explicit FavoritesCubit(QObject* parent = nullptr);
    // Does not take ownership of the repository.
    FavoritesCubit(const BusinessRepository* business, StudentToken token, QObject* parent = nullptr);

    // The reference shows later changes too; code that needs one fixed state across an await has
    // to copy it.
    const FavoritesState& state() const { return m_state; }
    static QVariantList accessTypes();
    // Columns of the video grid in `width`: cells of 180 or more, at most four, never none.
    Q_INVOKABLE static int videoColumns(qreal width);

    // Returns without reading when signed out. Otherwise it finishes after all its reads and then
    // throws the first failure, if there was one.
    QCoro::Task<> init();
    // With quiet set, a failed read leaves the list and its status as they were and throws
    // nothing.
    QCoro::Task<> getFavBooklets(bool quiet = false);
    QCoro::Task<> getFavQuestions(bool quiet = false);
    QCoro::Task<> getFavVideos(bool quiet = false);
    QCoro::Task<> bookletRetry();
    QCoro::Task<> questionRetry();
    QCoro::Task<> videoRetry();
    QCoro::Task<> bookletRefresh();
    QCoro::Task<> questionRefresh();
    QCoro::Task<> videoRefresh();
    // Takes the record's own id, not its row; add is true to mark and false to remove the mark.
    QCoro::Task<> bookletMarked(int id, bool add);
    QCoro::Task<> questionMarked(int id, bool add);
    QCoro::Task<> videoMarked(int id, bool add);
    QCoro::Task<> bookletFilterApplied();
    QCoro::Task<> questionFilterApplied();
    QCoro::Task<> videoFilterApplied();

    // The methods from here on are for QML and do not wait for the service; their outcome is seen
    // in the state.
    Q_INVOKABLE void onInit();
    Q_INVOKABLE void onFavBookletRefresh();
    Q_INVOKABLE void onFavQuestionRefresh();
    Q_INVOKABLE void onFavVideoRefresh();
    Q_INVOKABLE void onFavBookletRetry();
    Q_INVOKABLE void onFavQuestionRetry();
    Q_INVOKABLE void onFavVideoRetry();
    Q_INVOKABLE void onAddFavBookletTapped(int bookletId);
    Q_INVOKABLE void onDeleteFavBookletTapped(int bookletId);
    Q_INVOKABLE void onAddFavQuestionTapped(int sampleQuestionId);
    Q_INVOKABLE void onDeleteFavQuestionTapped(int sampleQuestionId);
    Q_INVOKABLE void onAddFavVideoTapped(int trainingVideoId);
    Q_INVOKABLE void onDeleteFavVideoTapped(int trainingVideoId);
    // Call this before the filter changes below: it overwrites the draft, so a choice made earlier
    // would be lost.
    Q_INVOKABLE void onFavBookletFilterBtmsShown();
    Q_INVOKABLE void onFavQuestionFilterBtmsShown();
    Q_INVOKABLE void onFavVideoFilterBtmsShown();
    Q_INVOKABLE void onFavBookletFilterAcessTypeChanged(int accessType);
    Q_INVOKABLE void onFavBookletFilterLevelChanged(int levelId);
    Q_INVOKABLE void onFavQuestionFilterAcessTypeChanged(int accessType);
    Q_INVOKABLE void onFavQuestionFilterLevelChanged(int levelId);
    Q_INVOKABLE void onFavVideoFilterAcessTypeChanged(int accessType);
    Q_INVOKABLE void onFavVideoFilterLevelChanged(int levelId);
    // Each emits filterApplyFinished(kind) when done: 0 booklets, 1 questions, 2 videos.
    Q_INVOKABLE void onFavBookletFilterApplied();
    Q_INVOKABLE void onFavQuestionFilterApplied();
    Q_INVOKABLE void onFavVideoFilterApplied();

signals:
    void stateChanged();
    // Comes after a failed read as well; whether the read worked shows in the page status of that
    // list.
    void filterApplyFinished(int kind);

private:
    template <class Item> friend struct FavoriteKind;
    template <class Item> QCoro::Task<> getList(const FavoriteKind<Item>& kind, bool quiet);
    template <class Item> QCoro::Task<> retry(const FavoriteKind<Item>& kind);
    template <class Item> QCoro::Task<> marked(const FavoriteKind<Item>& kind, int id, bool add);
    template <class Item> QCoro::Task<> filterApplied(const FavoriteKind<Item>& kind);
    QCoro::Task<> getEducationalLevels();
    // Takes over the task; kind is only passed on to filterApplyFinished.
    void runApplied(QCoro::Task<> task, int kind);
    void emitState(const FavoritesState& next);

    const BusinessRepository* m_business = nullptr;
    StudentToken m_token;
    FavoritesState m_state;
    // One for each list, picked by FavoriteKind::index, so the lists can be read side by side.
    LatestRequest m_listRequests[3]; // booklets, questions, videos
    LatestRequest m_levelsRequest;
    // Shared by init and the three filters: the one that started last clears the loading flag.
    LatestRequest m_loadingRequest;
    // Starts at 1 because a fresh state has version 0, so the first result differs from it even
    // when it is an empty list.
    int m_nextVersion = 1;
};

} // namespace nivaro
