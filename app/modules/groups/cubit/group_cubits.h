/*
 * Declares the states, shared logic and QML objects of the booklet and question group pages. A
 * cubit owns one FileGroupLogic, passes page events to it and exposes its state as a value that
 * QML reads under page-specific names. The kind structs tell the logic which records, calls and id
 * field to use. Set groupId before onInit, because a read takes the id at its start. A state's
 * version stands in for the contents of its group and files when states are compared.
 */
#pragma once

#include "base/latest_request.h"
#include "domains/business_repository/models/group_detail.h"
#include "navigation/student_token.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class BusinessRepository;

// The VIP filter of a group's files, applied to the loaded files.
namespace BookletAccessType {
// The numbers are all 0, vip 1 and free 2. A state starts with accessType 0 and therefore shows
// all files.
Q_NAMESPACE
QML_ELEMENT
enum Value { all, vip, free, All = all, Vip = vip, Free = free };
Q_ENUM_NS(Value)
} // namespace BookletAccessType

namespace QuestionAccessType {
// Must keep the same numbers as BookletAccessType: the shared filter and groupAccessTypeLabel
// compare against that enum for questions too.
Q_NAMESPACE
QML_ELEMENT
enum Value { all, vip, free, All = all, Vip = vip, Free = free };
Q_ENUM_NS(Value)
} // namespace QuestionAccessType

namespace BookletGroupPageStatus {
// FileGroupLogic writes these as bare numbers, 0 empty, 1 filled and 2 error, so reordering them
// would show the wrong view.
Q_NAMESPACE
QML_ELEMENT
enum Value { empty, filled, error, Empty = empty, Filled = filled, Error = error };
Q_ENUM_NS(Value)
} // namespace BookletGroupPageStatus

namespace QuestionGroupPageStatus {
// Bound to the same bare numbers as the booklet statuses, since one getGroup sets both.
Q_NAMESPACE
QML_ELEMENT
enum Value { empty, filled, error, Empty = empty, Filled = filled, Error = error };
Q_ENUM_NS(Value)
} // namespace QuestionGroupPageStatus

// The label of a VIP filter value ("همه", "ویایپی", "رایگان").
QString groupAccessTypeLabel(int accessType);

// Both states hold the same fields under these C++ names (the logic below is shared); QML reads
// them under each page's own names. `version` changes whenever the group or its shown files do,
// so states compare without comparing records.
#define NIVARO_FILE_GROUP_FIELDS(Detail, Item)                                                               \
    bool loading = false;                                                                                    \
    QList<int> favorButtonsloading; /* ids of the files whose favorite request runs */                       \
    std::optional<Detail> group;                                                                             \
    QList<Item> files; /* the shown files, after the VIP filter */                                           \
    int accessType = 0;                                                                                      \
    int pageStatus = 0; /* empty */                                                                          \
    int version = 0;                                                                                         \
    QVariantList busyValue() const {                                                                         \
        QVariantList out;                                                                                    \
        for (int id : favorButtonsloading)                                                                   \
            out << id;                                                                                       \
        return out;                                                                                          \
    }                                                                                                        \
    QVariant groupValue() const {                                                                            \
        return optionalVariant(group);                                                                       \
    }                                                                                                        \
    QVariantList filesValue() const {                                                                        \
        return variantList(files);                                                                           \
    }                                                                                                        \
    bool sameAs(const auto& o) const {                                                                       \
        return loading == o.loading && favorButtonsloading == o.favorButtonsloading &&                       \
               group.has_value() == o.group.has_value() && accessType == o.accessType &&                     \
               pageStatus == o.pageStatus && version == o.version;                                           \
    }

// The properties are CONSTANT because QML gets the state as a value: a change arrives as a whole
// new state through the cubit's stateChanged, not through single fields.
struct BookletGroupState {
    Q_GADGET
    QML_VALUE_TYPE(bookletGroupState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(QVariantList favorButtonsloading READ busyValue CONSTANT)
    Q_PROPERTY(QVariant bookletGroup READ groupValue CONSTANT)
    Q_PROPERTY(QVariantList fillteredBooklets READ filesValue CONSTANT)
    Q_PROPERTY(int selectedBookletAccessType MEMBER accessType CONSTANT)
    Q_PROPERTY(int bookletGroupPageStatus MEMBER pageStatus CONSTANT)
    Q_PROPERTY(int fileCount READ fileCount CONSTANT)
public:
    // Has to stand under public, since Q_GADGET leaves the access private and the logic and the
    // cubit use these fields directly.
    NIVARO_FILE_GROUP_FIELDS(BookletGroupDetail, Booklet)
    const std::optional<BookletGroupDetail>& bookletGroup() const { return group; }
    // The filtered list, which can be empty while bookletGroup still holds files.
    const QList<Booklet>& fillteredBooklets() const { return files; }
    // Counts the loaded booklets before the filter: with five booklets of which two are VIP, the
    // VIP filter shows two and this stays 5. It is 0 until a group is loaded.
    int fileCount() const { return group ? int(group->booklets.size()) : 0; }
};

// The question page's names over the same fields; version and sameAs work as for booklets.
struct QuestionGroupState {
    Q_GADGET
    QML_VALUE_TYPE(questionGroupState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(QVariantList favorButtonsloading READ busyValue CONSTANT)
    Q_PROPERTY(QVariant questionGroup READ groupValue CONSTANT)
    Q_PROPERTY(QVariantList fillteredQuestions READ filesValue CONSTANT)
    Q_PROPERTY(int selectedQuestionAccessType MEMBER accessType CONSTANT)
    Q_PROPERTY(int questionGroupPageStatus MEMBER pageStatus CONSTANT)
    Q_PROPERTY(int fileCount READ fileCount CONSTANT)
public:
    // Expands to the same members as in BookletGroupState, which is what lets FileGroupLogic
    // handle either state.
    NIVARO_FILE_GROUP_FIELDS(QuestionGroupDetail, Question)
    const std::optional<QuestionGroupDetail>& questionGroup() const { return group; }
    const QList<Question>& fillteredQuestions() const { return files; }
    // The unfiltered count, 0 without a group.
    int fileCount() const { return group ? int(group->sampleQuestions.size()) : 0; }
};
#undef NIVARO_FILE_GROUP_FIELDS

// What differs between the two pages: the records, the calls and the file list of a group.
struct BookletGroupKind {
    using Detail = BookletGroupDetail;
    using Item = Booklet;
    using State = BookletGroupState;
    // Returns a reference that can be written through, because favorTapped sets isFavorite in
    // place.
    static QList<Item>& files(Detail& d) { return d.booklets; }
    // The id that favorTapped looks for, the same one it sends to the service.
    static int id(const Item& i) { return i.bookletId; }
    static QCoro::Task<Detail> read(const BusinessRepository& b, int groupId, QString token);
    // Adds the favorite when add is true and removes it otherwise.
    static QCoro::Task<bool> mark(const BusinessRepository& b, int id, bool add, QString token);
};

// Must offer the same names as BookletGroupKind, since FileGroupLogic reaches the records only
// through them.
struct QuestionGroupKind {
    using Detail = QuestionGroupDetail;
    using Item = Question;
    using State = QuestionGroupState;
    // Writable for the same reason as the booklet list.
    static QList<Item>& files(Detail& d) { return d.sampleQuestions; }
    static int id(const Item& i) { return i.sampleQuestionId; }
    static QCoro::Task<Detail> read(const BusinessRepository& b, int groupId, QString token);
    static QCoro::Task<bool> mark(const BusinessRepository& b, int id, bool add, QString token);
};

// The work of a group page, shared by its two state holders, which own one each.
//
// Loads overlap (a pull while a reload runs, a reload after each favorite): the newest wins. A
// favorite the service has confirmed sets the file's flag at once; the group is then read again
// quietly, so a failed reread keeps the list as it is instead of showing the error view.
template <class Kind> class FileGroupLogic {
public:
    using State = typename Kind::State;
    using Item = typename Kind::Item;

    // The owner is the object this logic lives in and is only watched, not owned. A null business
    // is accepted here, but getGroup and favorTapped then throw StateError. The changed callback
    // may be empty.
    FileGroupLogic(QObject* owner, const BusinessRepository* business, StudentToken token,
                   std::function<void()> changed)
        : m_owner(owner), m_business(business), m_token(std::move(token)), m_changed(std::move(changed)) {}

    const State& state() const { return m_state; }
    // Plain and public: writing it neither signals nor loads, so the cubits' setGroupId does the
    // signalling.
    int groupId = 0;

    // The full load, also used for retry. Its failure comes out only after loading has been
    // switched off.
    QCoro::Task<> init();
    // One read of the group; `quiet`: a failure keeps the status and is not passed on.
    QCoro::Task<> getGroup(bool quiet = false);
    // Rereads without the loading flag and is skipped while a full load runs.
    QCoro::Task<> refresh();
    // Works on the loaded group alone, and also keeps the choice for groups loaded later.
    void accessTypeChanged(int accessType);
    void applyFilter();
    // Does nothing when signed out. Otherwise the id stays in favorButtonsloading until the
    // service has answered or failed.
    QCoro::Task<> favorTapped(int id, bool add);

private:
    // Calls m_changed only when sameAs sees a difference.
    void emitState(const State& next);
    // Expects m_nextVersion to have been advanced already.
    void applyFilterTo(State& s) const;
    // Turns null when the page's cubit is destroyed, which favorTapped checks after its awaits.
    QPointer<QObject> m_owner;
    const BusinessRepository* m_business;
    StudentToken m_token;
    std::function<void()> m_changed;
    State m_state;
    // Shared by full loads, refreshes and quiet rereads, so the newest of them decides the group.
    LatestRequest m_groupRequest;
    // Kept apart from m_groupRequest: a reread after a favorite may overtake a full load's answer,
    // and with one shared counter that load would no longer count as the latest and would leave
    // loading on.
    LatestRequest m_loadingRequest;
    // Advanced before it is stamped on a state, so the first stamp is 2 and differs from the 0 of
    // a fresh state.
    int m_nextVersion = 1;
};

// The QML face of a booklet group. One signal, stateChanged, serves both the state and the label,
// because the label is worked out from the state's accessType.
class BookletGroupCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nivaro::BookletGroupState state READ state NOTIFY stateChanged)
    Q_PROPERTY(int groupId READ groupId WRITE setGroupId NOTIFY groupIdChanged)
    Q_PROPERTY(QString accessTypeLabel READ accessTypeLabel NOTIFY stateChanged)
public:
    // Takes the repository and token from the running app; the other constructor lets a caller
    // pass its own.
    explicit BookletGroupCubit(QObject* parent = nullptr);
    BookletGroupCubit(const BusinessRepository* business, StudentToken token, QObject* parent = nullptr);

    const BookletGroupState& state() const { return m_logic.state(); }
    int groupId() const { return m_logic.groupId; }
    // Setting the same id again emits nothing.
    void setGroupId(int id);
    QString accessTypeLabel() const { return groupAccessTypeLabel(state().accessType); }
    // Gives access to the tasks themselves, which can be awaited and throw, while the invokables
    // below run them detached.
    FileGroupLogic<BookletGroupKind>& logic() { return m_logic; }

    Q_INVOKABLE void onInit();
    Q_INVOKABLE void onRefresh();
    // Runs the same full load as onInit, so loading shows again.
    Q_INVOKABLE void onRetry();
    Q_INVOKABLE void onBookletFilterAcessTypeChanged(int accessType);
    Q_INVOKABLE void onselectedBookletFilterAcessTypeChanged();
    Q_INVOKABLE void onAddFavorBookletTapped(int bookletId);
    Q_INVOKABLE void onDeleteFavorBookletTapped(int bookletId);

signals:
    void stateChanged();
    void groupIdChanged();

private:
    // Held by value, so it ends together with the cubit.
    FileGroupLogic<BookletGroupKind> m_logic;
};

// The question page's counterpart, with the same signals and the same order of calls.
class QuestionGroupCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nivaro::QuestionGroupState state READ state NOTIFY stateChanged)
    Q_PROPERTY(int groupId READ groupId WRITE setGroupId NOTIFY groupIdChanged)
    Q_PROPERTY(QString accessTypeLabel READ accessTypeLabel NOTIFY stateChanged)
public:
    explicit QuestionGroupCubit(QObject* parent = nullptr);
    QuestionGroupCubit(const BusinessRepository* business, StudentToken token, QObject* parent = nullptr);

    const QuestionGroupState& state() const { return m_logic.state(); }
    int groupId() const { return m_logic.groupId; }
    void setGroupId(int id);
    QString accessTypeLabel() const { return groupAccessTypeLabel(state().accessType); }
    // For callers that want to await the tasks instead of starting them detached.
    FileGroupLogic<QuestionGroupKind>& logic() { return m_logic; }

    Q_INVOKABLE void onInit();
    Q_INVOKABLE void onRefresh();
    Q_INVOKABLE void onRetry();
    Q_INVOKABLE void onQuestionFilterAcessTypeChanged(int accessType);
    Q_INVOKABLE void onSelectedQuestionFilterAcessType();
    Q_INVOKABLE void onAddFavorQuestionTapped(int sampleQuestionId);
    Q_INVOKABLE void onDeleteFavorQuestionTapped(int sampleQuestionId);

signals:
    void stateChanged();
    void groupIdChanged();

private:
    // Gets this cubit as its owner, which its favorite task watches while it waits.
    FileGroupLogic<QuestionGroupKind> m_logic;
};

} // namespace nivaro
