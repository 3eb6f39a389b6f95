#pragma once

#include "base/latest_request.h"
#include "domains/business_repository/models/activity_records.h"
#include "domains/business_repository/models/course_detail.h"
#include "domains/downloads/file_download.h"
#include "ui_kit/controls/pending_work.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class BusinessRepository;
class PurchaseFlow;
class UserRepository;

namespace ExamPageStatus {
Q_NAMESPACE
QML_ELEMENT
// QML reads only capitalised enumerators, hence the aliases.
enum Value { filled, empty, error, Filled = filled, Empty = empty, Error = error };
Q_ENUM_NS(Value)
} // namespace ExamPageStatus

// What the end of an exam tile offers.
namespace ExamTileAction {
Q_NAMESPACE
QML_ELEMENT
enum Value {
    ResultButtons, // owned and closed for entry: analysis, questions and results
    EnterOnline,   // owned, online group: "ورود به آزمون"
    EntranceCard,  // owned, group held in person: "کارت ورود به جلسه"
    Buy,           // not owned: "خرید آزمون"
};
Q_ENUM_NS(Value)
} // namespace ExamTileAction

struct ExamState {
    Q_GADGET
    QML_VALUE_TYPE(examState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(bool refreshing MEMBER refreshing CONSTANT)
    Q_PROPERTY(nivaro::ExamPageStatus::Value examPageStatus MEMBER examPageStatus CONSTANT)
    Q_PROPERTY(bool hasDetail READ hasDetail CONSTANT)
    Q_PROPERTY(QVariant examDetail READ examDetailValue CONSTANT)
    Q_PROPERTY(QVariantList subExams READ subExamList CONSTANT)
    Q_PROPERTY(QString purchasing MEMBER purchasing CONSTANT)
    Q_PROPERTY(int busyOnlineExamId MEMBER busyOnlineExamId CONSTANT)
    Q_PROPERTY(bool showPurchaseBar READ showPurchaseBar CONSTANT)
    Q_PROPERTY(int detailVersion MEMBER detailVersion CONSTANT)
public:
    bool loading = false;
    // A pull-to-refresh is on its way; its spinner waits for this.
    bool refreshing = false;
    ExamPageStatus::Value examPageStatus = ExamPageStatus::empty;
    std::optional<ExamDetail> examDetail;
    QList<SubExam> subExams;
    // The purchase whose order is on its way (PurchaseFlow::key), or empty: its control is busy
    // and every purchase control ignores taps meanwhile (a double tap places one order).
    QString purchasing;
    // The exam whose link, entrance card or report is being fetched; 0 for none.
    int busyOnlineExamId = 0;
    // Which answer the detail came from: details compare equal by this, not field by field.
    int detailVersion = 0;

    bool hasDetail() const { return examDetail.has_value(); }
    QVariant examDetailValue() const { return examDetail ? QVariant::fromValue(*examDetail) : QVariant(); }
    QVariantList subExamList() const;
    // Shown while the student does not have the whole group.
    bool showPurchaseBar() const {
        return examDetail && !examDetail->studentAccessToCourse.isAccessToEntireCourse;
    }

    bool operator==(const ExamState& o) const {
        return loading == o.loading && refreshing == o.refreshing && examPageStatus == o.examPageStatus &&
               purchasing == o.purchasing && busyOnlineExamId == o.busyOnlineExamId &&
               detailVersion == o.detailVersion;
    }
};

// The exam group page's state holder: the group with its exams, purchases (PurchaseFlow: sign-in,
// a free order or the payment page), the way into an online exam, the entrance card and the
// result report (saved through the download service). Of overlapping loads the newest wins; a
// failed refresh keeps the last detail.
class ExamCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nivaro::ExamState state READ state NOTIFY stateChanged)
    Q_PROPERTY(int examId READ examId WRITE setExamId NOTIFY examIdChanged)
    // The page's current location; sign-in returns to its path.
    Q_PROPERTY(QString location READ location WRITE setLocation NOTIFY locationChanged)
public:
    explicit ExamCubit(QObject* parent = nullptr);
    ExamCubit(const BusinessRepository* business, int examId, UserRepository* user,
              QObject* parent = nullptr);

    static constexpr int wholeGroupProduct = 3;
    static constexpr int oneExamProduct = 5;

    ExamState state() const { return m_state; }
    int examId() const { return m_examId; }
    void setExamId(int examId);
    QString location() const { return m_location; }
    void setLocation(const QString& location);

    // What the end of the tile of exam `index` offers.
    Q_INVOKABLE nivaro::ExamTileAction::Value tileAction(int index) const;
    QCoro::Task<> init(); // also the retry
    QCoro::Task<> refresh();
    // A checkout without discount code.
    QCoro::Task<PaymentDetail> freePurchase(int productId, int productType);
    QCoro::Task<> freePurchaseTapped(int productId, int productType);
    // The reference of exam `onlineExamId`'s online exam, or none.
    QCoro::Task<std::optional<QString>> onlineExamLinkTapped(int onlineExamId);
    // The saved (and opened) file's path; empty when the student canceled. Progress shows on
    // `control` when one is given.
    QCoro::Task<QString> downloadAndSaveEntranceCard(int onlineExamId, FileDownload* control = nullptr);
    QCoro::Task<QString> downloadAndSaveExamResult(int onlineExamId, FileDownload* control = nullptr);

    Q_INVOKABLE void onInit();
    Q_INVOKABLE void onRetry();
    Q_INVOKABLE void onRefresh();
    Q_INVOKABLE nivaro::PendingWork* onFreePurchaseTapped(int productId, int productType);
    // "خرید کل آزمون ها" and "خرید آزمون": sign-in, a free order or the payment page.
    Q_INVOKABLE nivaro::PendingWork* onBuyGroupTapped();
    Q_INVOKABLE nivaro::PendingWork* onBuyExamTapped(int index);
    // "ورود به آزمون" or "کارت ورود به جلسه", by the group's kind; the card downloads through
    // `control`.
    Q_INVOKABLE nivaro::PendingWork* onEnterTapped(int index, nivaro::FileDownload* control = nullptr);
    // The three buttons of an owned exam closed for entry: each waits until results are open.
    Q_INVOKABLE void onAnalysisTapped(int index);
    Q_INVOKABLE void onQuestionsTapped(int index);
    Q_INVOKABLE nivaro::PendingWork* onResultTapped(int index, nivaro::FileDownload* control = nullptr);

signals:
    void stateChanged();
    void examIdChanged();
    void locationChanged();
    // A notice for the snack bar (a SnackType value).
    void notice(const QString& message, int type);
    // The page pushes this location (sign-in or payment).
    void navigate(const QString& location);
    // A free order went through; the group was read again and the notice shown.
    void purchased();
    void openOnlineExam(const QString& refId);
    void playVideo(const QString& url);
    void openQuestionSheet(int index);

private:
    QCoro::Task<> load(bool withLoading);
    QCoro::Task<> getExamDetail(LatestRequest::Ticket ticket);
    QCoro::Task<> enter(int index, QPointer<FileDownload> control);
    QCoro::Task<QString> saveFile(int onlineExamId, bool report, QPointer<FileDownload> control);
    QCoro::Task<> reload();
    std::optional<SubExam> subExamAt(int index) const;
    // The exam's results are open; otherwise the student hears to wait.
    bool resultsOpen(const SubExam& exam);
    void setBusyExam(int onlineExamId);
    void emitState(const ExamState& next);

    const BusinessRepository* m_business = nullptr;
    UserRepository* m_user = nullptr;
    PurchaseFlow* m_purchases = nullptr;
    int m_examId = 0;
    QString m_location;
    ExamState m_state;
    int m_nextVersion = 1;
    LatestRequest m_detailRequest;
    LatestRequest m_loads; // which load owns the busy flags
};

} // namespace nivaro
