#pragma once

#include "domains/exam_repository/exam_repository.h"
#include "domains/exam_repository/models/exam_records.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class UserRepository;

namespace OnlineExamPageStatus {
Q_NAMESPACE
QML_ELEMENT
// QML reads only capitalised enumerators, hence the aliases.
enum Value { filled, error, Filled = filled, Error = error };
Q_ENUM_NS(Value)
} // namespace OnlineExamPageStatus

// Where a question's answer stands between the student and the service.
namespace AnswerMark {
Q_NAMESPACE
QML_ELEMENT
enum Value {
    Saved,   // the service holds the choice on screen (or there is none and nothing is pending)
    Saving,  // the choice on screen is on its way
    Unsaved, // the choice on screen did not reach the service yet; it is sent again
};
Q_ENUM_NS(Value)
} // namespace AnswerMark

struct OnlineExamState {
    Q_GADGET
    QML_VALUE_TYPE(onlineExamState)
    Q_PROPERTY(bool getDataloading MEMBER getDataloading CONSTANT)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(bool hasExam READ hasExam CONSTANT)
    Q_PROPERTY(QVariant exam READ examValue CONSTANT)
    Q_PROPERTY(bool isFirstQuestion MEMBER isFirstQuestion CONSTANT)
    Q_PROPERTY(bool isLastQuestion MEMBER isLastQuestion CONSTANT)
    Q_PROPERTY(QVariant examTiming READ examTimingValue CONSTANT)
    Q_PROPERTY(bool isFinalBooklet READ isFinalBooklet CONSTANT)
    Q_PROPERTY(int showDescriptionDialog MEMBER showDescriptionDialog CONSTANT)
    Q_PROPERTY(int showFinishConfirmDlog MEMBER showFinishConfirmDlog CONSTANT)
    Q_PROPERTY(int showFinishDlog MEMBER showFinishDlog CONSTANT)
    Q_PROPERTY(nivaro::OnlineExamPageStatus::Value onlineExamPageStatus MEMBER onlineExamPageStatus CONSTANT)
    Q_PROPERTY(int currentPage MEMBER currentPage CONSTANT)
    Q_PROPERTY(int pageJump MEMBER pageJump CONSTANT)
    Q_PROPERTY(QVariantMap answers READ answersValue CONSTANT)
    Q_PROPERTY(QVariantList unsavedNumbers READ unsavedNumbersValue CONSTANT)
public:
    bool getDataloading = false;
    bool loading = false;
    std::optional<exam::Exam> exam;
    bool isFirstQuestion = true;
    bool isLastQuestion = false;
    std::optional<exam::ExamTiming> examTiming;
    // One-shot requests to the screen: a new value asks once (0: none yet).
    int showDescriptionDialog = 0;
    int showFinishConfirmDlog = 0;
    int showFinishDlog = 0;
    OnlineExamPageStatus::Value onlineExamPageStatus = OnlineExamPageStatus::filled;
    // The question page on screen; it survives rebuilds of the screen.
    int currentPage = 0;
    // A new value: the pages go to currentPage at once, without the slide.
    int pageJump = 0;
    // Per question id: the choice on screen (0 for none) and its AnswerMark.
    struct Shown {
        int option = 0;
        AnswerMark::Value mark = AnswerMark::Saved;
        bool operator==(const Shown&) const = default;
    };
    QHash<int, Shown> shown;
    // Question numbers (1-based) whose answers were still unsaved when the student asked to finish.
    QList<int> unsavedNumbers;

    bool hasExam() const { return exam.has_value(); }
    QVariant examValue() const { return exam ? QVariant::fromValue(*exam) : QVariant(); }
    QVariant examTimingValue() const { return examTiming ? QVariant::fromValue(*examTiming) : QVariant(); }
    bool isFinalBooklet() const { return exam::ExamTiming::isFinalBooklet(examTiming); }
    // {"<question id>": {"option": n, "mark": AnswerMark}} for every question of the exam.
    QVariantMap answersValue() const;
    QVariantList unsavedNumbersValue() const;
    bool operator==(const OnlineExamState& o) const;
};

// One timed online exam. The service keeps the clock: the remaining time is asked for at the
// start and every 5 seconds, and the countdown on screen only fills the gaps. Answers are sent
// the moment they are chosen; one the service did not confirm is sent again with a growing pause
// while the exam runs, and the last choice of the student is the one that ends up saved.
class OnlineExamCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nivaro::OnlineExamState state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString refId READ refId WRITE setRefId NOTIFY refIdChanged)
    // Grows with every remaining-time answer taken: the countdown starts over from it.
    Q_PROPERTY(int timingRevision READ timingRevision NOTIFY stateChanged)
public:
    using TokenReader = std::function<QCoro::Task<QString>()>;

    // From QML: the process repositories.
    explicit OnlineExamCubit(QObject* parent = nullptr);
    OnlineExamCubit(const ExamRepository* exams, QString refId, TokenReader readToken,
                    QObject* parent = nullptr);
    ~OnlineExamCubit() override;

    static constexpr int pollIntervalMs = 5000;
    static const QString timeOverMessage;

    const OnlineExamState& state() const { return m_state; }
    QString refId() const { return m_refId; }
    void setRefId(const QString& refId);
    int timingRevision() const { return m_timingRevision; }
    bool isPolling() const { return m_poll.isActive(); }
    bool hasEnded() const { return m_ended; }

    // Tests: the first pause before an answer is sent again (doubles up to 30 s), the poll's period.
    void setRetryDelays(int firstMs, int maxMs);
    void setPollInterval(int ms) { m_poll.setInterval(ms); }
    // Answers still on their way or waiting to be sent again.
    int pendingAnswers() const { return int(m_pending.size()); }

    QCoro::Task<> init();
    QCoro::Task<> getExamData();
    QCoro::Task<> retry();
    QCoro::Task<> watchExamTiming();
    void unwatchExamTiming();
    QCoro::Task<> getRemainingTime();
    QCoro::Task<> examTimerDone();
    // True when the service confirmed the finalize.
    QCoro::Task<bool> finishExamConfirmed();

    Q_INVOKABLE void onInit();
    Q_INVOKABLE void onRetry();
    Q_INVOKABLE void onQuestionAnswered(int questionId, int option);
    Q_INVOKABLE void onNextQuestionTapped();
    Q_INVOKABLE void onPreviosQuestionTapped();
    Q_INVOKABLE void onQuestionOverviewTapped(int questionId);
    Q_INVOKABLE void onLessonOverviewTapped(int lessonId);
    Q_INVOKABLE void onShowDescriptionsTapped();
    Q_INVOKABLE void onFinishExamTapped();
    // Emits finishConfirmFinished(finalized, keepOpen) when done.
    Q_INVOKABLE void onFinishExamConfirmTapped();
    Q_INVOKABLE void onPdfDownloadTapped();
    Q_INVOKABLE void onExamTimerDone();
    // The choice on screen of a question (0: none); what the next tap toggles against.
    Q_INVOKABLE int shownOption(int questionId) const;
    // Questions without a choice on screen: what leaving the exam leaves unanswered.
    Q_INVOKABLE int unansweredCount() const;
    // Whether leaving now leaves a running exam (loaded and not ended) behind.
    Q_INVOKABLE bool isRunning() const { return m_state.exam.has_value() && !m_ended; }

signals:
    void stateChanged();
    void refIdChanged();
    // keepOpen: nothing was sent because answers are still unsaved (listed in unsavedNumbers).
    void finishConfirmFinished(bool finalized, bool keepOpen);

private:
    struct Pending {
        std::optional<int> desired; // none: the choice is cleared
        bool inFlight = false;
        bool failed = false;
        int attempts = 0;
        int retryGeneration = 0;
    };

    void emitState(const OnlineExamState& next);
    void setPage(int page, bool animated);
    void afterLoad(); // init's step after the questions: first/last flags, poll, introduction
    QCoro::Task<> start();
    QCoro::Task<QString> token();
    void endExam(); // time over or a confirmed finalize: poll stopped, answers no longer sent
    QCoro::Task<> reloadForBooklet(exam::QuestionMode::Value mode);
    void pollTick();
    void dispatch(int questionId);
    QCoro::Task<> sendAnswer(int questionId, std::optional<int> desired);
    void scheduleRetry(int questionId);
    bool answerFailing() const;
    void refreshShown();
    int confirmedOption(int questionId) const;
    // Sends every unsaved answer at once and waits (up to waitMs) until none is on its way.
    QCoro::Task<> flushAnswers(int waitMs);
    QList<int> unsavedQuestionNumbers() const;

    const ExamRepository* m_exams = nullptr;
    QString m_refId;
    TokenReader m_readToken;
    OnlineExamState m_state;
    int m_nextToken = 1;
    int m_timingRevision = 0;
    QTimer m_poll;
    // Replies of the remaining-time call are taken in the order they were asked for: an older
    // reply that arrives after a newer one is dropped.
    quint64 m_pollsAsked = 0;
    quint64 m_pollsTaken = 0;
    bool m_pollFailing = false;
    // The booklet the loaded questions belong to (none until the first timing).
    std::optional<exam::QuestionMode::Value> m_questionsBooklet;
    std::optional<exam::QuestionMode::Value> m_announcedBooklet;
    bool m_reloading = false;
    bool m_ended = false;
    bool m_started = false;
    QHash<int, Pending> m_pending;
    int m_retryFirstMs = 1000;
    int m_retryMaxMs = 30000;
    // The unsaved list the student has already been shown; confirming again with the same list
    // finalizes without them.
    QList<int> m_reportedUnsaved;
};

} // namespace nivaro
