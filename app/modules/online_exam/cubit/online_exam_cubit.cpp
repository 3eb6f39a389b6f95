/*
 * Runs a timed online exam from loading to finalizing. State changes go through emitState: a
 * method copies the current state, edits the copy and hands it over. Answers live in a pending
 * table keyed by question id until the service accepts or refuses them, and the marks on screen
 * are rebuilt from that table. A timer asks for the remaining time; the replies can also swap in
 * the next booklet's questions or end the exam. Questions have to be loaded before timing, answers
 * or finalizing do anything, and once the exam has ended no further answers go out.
 */
#include "modules/online_exam/cubit/online_exam_cubit.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "data_providers/business_ws/business_http_client.h"
#include "domains/user_repository/user_repository.h"
#include "navigation/context_extentions.h"
#include "platform/platform_dialogs.h"
#include "ui_kit/controls/snack_bar.h"
#include "ui_kit/controls/ui_kit_enums.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <qcorotimer.h>

#include <algorithm>

Q_LOGGING_CATEGORY(lcOnlineExam, "nivaro.onlineExam")

namespace nivaro {

using exam::Exam;
namespace ExamMode = exam::ExamMode;
using exam::ExamQuestionAnswer;
using exam::ExamTiming;
namespace QuestionMode = exam::QuestionMode;

// sendAnswer compares a refusal's trimmed text with this message; a match ends the exam instead of
// showing an error.
const QString OnlineExamCubit::timeOverMessage = examTimeOverMessage();

namespace {
QString bookletStartedText() {
    return QStringLiteral("بخش دوم آزمون شما آغاز شد!");
}

// Swaps the digits one by one and leaves other characters alone, so 12 becomes ۱۲.
QString persianNumber(int n) {
    static const QString digits = QStringLiteral("۰۱۲۳۴۵۶۷۸۹");
    QString out = QString::number(n);
    for (QChar& c : out)
        if (c.isDigit())
            c = digits.at(c.digitValue());
    return out;
}

// The statuses whose failure the service client names by itself, whatever the answer holds.
bool isAnnouncedStatus(int status) {
    return status == 401 || status == 403 || status == 404 || status == 500 || status == 502 || status == 503;
}

// Whether time remains by the service's last word (a missing time counts as remaining).
bool timeRemains(const ExamTiming& t) {
    if (t.examMode == ExamMode::Regular)
        return t.totalRemainingTime != 0;
    // Outside the regular mode there are two clocks, and one of them not being zero is enough:
    // specialized 0 with general 300 still has time, 0 and 0 has not.
    return t.specializedRemainingTime.value_or(1) != 0 || t.generalRemainingTime.value_or(1) != 0;
}
} // namespace

// Starts from the exam's questions and lays the pending choices over them. A question without an
// entry in shown counts as saved with its stored option, so question 7 stored with option 2 gives
// "7": option 2, mark Saved. Without an exam the map is empty.
QVariantMap OnlineExamState::answersValue() const {
    QVariantMap out;
    if (!exam)
        return out;
    for (const exam::ExamQuestion& q : exam->questions) {
        const Shown s = shown.value(q.id, Shown{q.answer ? q.answer->selectedOption : 0, AnswerMark::Saved});
        out.insert(QString::number(q.id),
                   QVariantMap{{QStringLiteral("option"), s.option}, {QStringLiteral("mark"), int(s.mark)}});
    }
    return out;
}

QVariantList OnlineExamState::unsavedNumbersValue() const {
    QVariantList out;
    for (int n : unsavedNumbers)
        out << n;
    return out;
}

// emitState drops a state that compares equal to the current one, so a new field has to be
// compared here too; otherwise a change to that field alone is neither stored nor signalled.
bool OnlineExamState::operator==(const OnlineExamState& o) const {
    auto sameExam = [](const std::optional<Exam>& a, const std::optional<Exam>& b) {
        if (a.has_value() != b.has_value())
            return false;
        if (!a)
            return true;
        // Records compare by what the screen shows of them.
        return a->onlineExamId == b->onlineExamId && a->questionsValue() == b->questionsValue() &&
               a->lessonsValue() == b->lessonsValue() &&
               a->studentOnlineExam.name == b->studentOnlineExam.name;
    };
    return getDataloading == o.getDataloading && loading == o.loading && sameExam(exam, o.exam) &&
           isFirstQuestion == o.isFirstQuestion && isLastQuestion == o.isLastQuestion &&
           examTiming == o.examTiming && showDescriptionDialog == o.showDescriptionDialog &&
           showFinishConfirmDlog == o.showFinishConfirmDlog && showFinishDlog == o.showFinishDlog &&
           onlineExamPageStatus == o.onlineExamPageStatus && currentPage == o.currentPage &&
           pageJump == o.pageJump && shown == o.shown && unsavedNumbers == o.unsavedNumbers;
}

// Delegates with an empty reference, which QML sets later through refId, and then installs the
// token reader. The user repository is looked up when a token is needed, not at construction, so
// its absence surfaces as an exception inside the request that asked for it.
OnlineExamCubit::OnlineExamCubit(QObject* parent)
    : OnlineExamCubit(ContextExtentions::instance()->examRepo(), QString(), {}, parent) {
    m_readToken = []() -> QCoro::Task<QString> {
        UserRepository* user = ContextExtentions::instance()->userRepo();
        if (!user)
            throw StateError(QStringLiteral("the exam has no user repository"));
        co_return co_await user->readAccessToken();
    };
}

// The repository is held as a bare pointer and not deleted here, so it has to outlive the cubit.
// The timer is only prepared; watchExamTiming starts it.
OnlineExamCubit::OnlineExamCubit(const ExamRepository* exams, QString refId, TokenReader readToken,
                                 QObject* parent)
    : QObject(parent), m_exams(exams), m_refId(std::move(refId)), m_readToken(std::move(readToken)) {
    m_poll.setInterval(pollIntervalMs);
    connect(&m_poll, &QTimer::timeout, this, &OnlineExamCubit::pollTick);
}

// The screen went away: the poll stops with the timer; running tasks find the object gone.
OnlineExamCubit::~OnlineExamCubit() = default;

void OnlineExamCubit::setRefId(const QString& refId) {
    if (refId == m_refId)
        return;
    m_refId = refId;
    emit refIdChanged();
}

void OnlineExamCubit::setRetryDelays(int firstMs, int maxMs) {
    m_retryFirstMs = firstMs;
    m_retryMaxMs = maxMs;
}

// The one place that writes m_state. Callers pass an edited copy of the current state, and after a
// co_await they must copy again, because an older copy would undo changes made while they were
// suspended.
void OnlineExamCubit::emitState(const OnlineExamState& next) {
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

QCoro::Task<QString> OnlineExamCubit::token() {
    if (!m_readToken)
        co_return QString();
    co_return co_await m_readToken();
}

void OnlineExamCubit::setPage(int page, bool animated) {
    OnlineExamState s = m_state;
    const int count = s.exam ? int(s.exam->questions.size()) : 0;
    // The inner max keeps the upper bound at 0 for an exam without questions, since clamp needs
    // its bounds in order. With 10 questions, page 12 becomes 9 and page -1 becomes 0.
    s.currentPage = std::clamp(page, 0, std::max(count - 1, 0));
    s.isFirstQuestion = s.currentPage == 0;
    s.isLastQuestion = s.currentPage == count - 1;
    if (!animated)
        s.pageJump = m_nextToken++;
    emitState(s);
}

// ---------------------------------------------------------------------------------------------
// Loading

QCoro::Task<> OnlineExamCubit::getExamData() {
    // The cubit can be destroyed while a coroutine is suspended. This guarded pointer turns null
    // then, so it is checked after a co_await before members are touched; the same pattern is used
    // throughout.
    QPointer<OnlineExamCubit> self(this);
    {
        OnlineExamState s = m_state;
        s.getDataloading = true;
        emitState(s);
    }
    try {
        // Both checks throw into the handler below, so a missing reference or repository ends in
        // the same error page as a failed request.
        if (m_refId.isEmpty())
            throw AppError(QStringLiteral("ExamRefId Not Found!"));
        if (!m_exams)
            throw StateError(QStringLiteral("the exam has no exam repository"));
        Exam exam = co_await m_exams->getExamData(m_refId);
        if (!self)
            co_return;
        OnlineExamState s = m_state;
        s.exam = std::move(exam);
        s.onlineExamPageStatus = OnlineExamPageStatus::filled;
        s.shown.clear();
        emitState(s);
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        // Never the reference itself: it opens the exam.
        qCWarning(lcOnlineExam) << "the exam's questions could not be loaded:" << e.what();
        // An exam loaded earlier stays in the state; only the page status changes.
        OnlineExamState s = m_state;
        s.onlineExamPageStatus = OnlineExamPageStatus::error;
        emitState(s);
    }
    // Reached after success and failure alike. The loading flag falls last, so the screen never
    // sees loading finished before the result is in place.
    OnlineExamState s = m_state;
    s.getDataloading = false;
    emitState(s);
}

// Puts the screen on the first question and asks for a jump without the slide. The exam is
// dereferenced unchecked, so callers make sure one is loaded.
void OnlineExamCubit::afterLoad() {
    OnlineExamState s = m_state;
    const int count = int(s.exam->questions.size());
    s.currentPage = 0;
    s.pageJump = m_nextToken++;
    s.isFirstQuestion = true;
    // A single question is both first and last.
    s.isLastQuestion = count < 2;
    emitState(s);
}

// The part that follows a load. It returns at once without an exam, so init and retry can call it
// whatever the load's outcome. The description is requested only after the first timing request
// has finished.
QCoro::Task<> OnlineExamCubit::start() {
    QPointer<OnlineExamCubit> self(this);
    if (!m_state.exam)
        co_return;
    afterLoad();
    co_await watchExamTiming();
    if (!self)
        co_return;
    if (m_state.exam && m_state.exam->studentOnlineExam.hasDescription()) {
        OnlineExamState s = m_state;
        s.showDescriptionDialog = m_nextToken++;
        emitState(s);
    }
}

QCoro::Task<> OnlineExamCubit::init() {
    QPointer<OnlineExamCubit> self(this);
    co_await getExamData();
    if (self)
        co_await start();
}

QCoro::Task<> OnlineExamCubit::retry() {
    QPointer<OnlineExamCubit> self(this);
    co_await getExamData();
    if (self)
        co_await start();
}

// ---------------------------------------------------------------------------------------------
// Time keeping

QCoro::Task<> OnlineExamCubit::watchExamTiming() {
    // The timer is stopped before asking and started after the reply, so a full interval passes
    // between this answer and the first tick, and calling this again restarts the period.
    QPointer<OnlineExamCubit> self(this);
    m_poll.stop();
    co_await getRemainingTime();
    // The request just made may itself have ended the exam; the timer must then stay off.
    if (!self || m_ended)
        co_return;
    m_poll.start();
}

void OnlineExamCubit::unwatchExamTiming() {
    m_poll.stop();
}

void OnlineExamCubit::pollTick() {
    // Ticks do not wait for each other; getRemainingTime keeps the replies in order.
    runDetached(getRemainingTime(), QStringLiteral("exam remaining time"));
}

// Shared by the three ways an exam ends: the poll hears that time is over, an answer is refused
// for that reason, or the finalize succeeds. m_ended is set first, so code reacting to the new
// state, late replies and waiting retries already find the exam closed.
void OnlineExamCubit::endExam() {
    m_ended = true;
    unwatchExamTiming();
    OnlineExamState s = m_state;
    if (s.examTiming)
        s.examTiming = s.examTiming->finalize();
    s.showFinishDlog = m_nextToken++;
    emitState(s);
}

QCoro::Task<> OnlineExamCubit::getRemainingTime() {
    QPointer<OnlineExamCubit> self(this);
    if (!m_state.exam || m_ended || !m_exams)
        co_return;
    // The number is taken before any suspension, so it records the order of asking. If requests 4
    // and 5 are out and 5 answers first, m_pollsTaken becomes 5 and the reply to 4 is dropped
    // below.
    const quint64 asked = ++m_pollsAsked;
    const int examId = m_state.exam->onlineExamId;
    ExamTiming timing;
    try {
        const QString accessToken = co_await token();
        if (!self)
            co_return;
        timing = co_await m_exams->getExamRemainingTime(examId, accessToken);
    } catch (const std::exception& e) {
        if (!self || m_ended)
            co_return;
        // std::current_exception refers to this failure only inside the handler, so the check has
        // to happen here.
        if (isExamTimeOver(std::current_exception())) {
            endExam();
            co_return;
        }
        // The last timing stays; the poll goes on. Said once per run of failures, not per tick.
        if (!m_pollFailing)
            qCWarning(lcOnlineExam) << "remaining time of exam" << examId
                                    << "failed; the poll goes on:" << e.what();
        m_pollFailing = true;
        co_return;
    }
    if (!self || m_ended || asked <= m_pollsTaken)
        co_return; // an older reply than one already taken
    m_pollsTaken = asked;
    if (m_pollFailing)
        qCInfo(lcOnlineExam) << "remaining time of exam" << examId << "answers again";
    m_pollFailing = false;
    // Raised before the state is emitted, so whoever reads the revision on stateChanged already
    // sees the one that belongs to the new timing.
    ++m_timingRevision;
    OnlineExamState s = m_state;
    s.examTiming = timing;
    emitState(s);
    emit stateChanged(); // the revision moved even when the timing is the same
    if (!m_questionsBooklet)
        m_questionsBooklet = timing.questionMode; // the questions loaded at the start are this booklet's
    else if (*m_questionsBooklet != timing.questionMode)
        co_await reloadForBooklet(timing.questionMode);
}

// Replaces the questions when a timing reply names another booklet. m_questionsBooklet changes
// only after a successful load, so after a failure the next reply differs again and triggers
// another attempt.
QCoro::Task<> OnlineExamCubit::reloadForBooklet(QuestionMode::Value mode) {
    QPointer<OnlineExamCubit> self(this);
    if (m_reloading)
        co_return; // the running reload serves this booklet; a failed one is tried on the next reply
    m_reloading = true;
    std::optional<Exam> exam;
    try {
        exam = co_await m_exams->getExamData(m_refId);
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        qCWarning(lcOnlineExam)
            << "the next booklet's questions could not be loaded; tried again on the next poll:" << e.what();
    }
    if (!self)
        co_return;
    // Cleared on success and failure alike; left set, it would block later reloads.
    m_reloading = false;
    if (!exam || m_ended)
        co_return;
    m_questionsBooklet = mode;
    // Answers of the previous booklet can no longer be sent.
    QHash<int, Pending> kept;
    // Only pending answers whose question is also in the new set survive. A send still out for a
    // dropped question finds no entry when it returns and stops there.
    for (const exam::ExamQuestion& q : exam->questions)
        if (m_pending.contains(q.id))
            kept.insert(q.id, m_pending.value(q.id));
    m_pending = kept;
    OnlineExamState s = m_state;
    s.exam = std::move(*exam);
    s.shown.clear();
    // These numbers are positions in the previous question list and would point at the wrong
    // questions in the new one.
    s.unsavedNumbers.clear();
    emitState(s);
    // The marks were cleared above, so the kept answers get theirs back from m_pending before the
    // page returns to the first question.
    refreshShown();
    afterLoad();
    if (m_announcedBooklet != mode) {
        m_announcedBooklet = mode;
        SnackBar::instance()->show(bookletStartedText(), SnackType::Success);
    }
}

// The countdown on screen reached zero. The loading flag covers the screen while the service is
// asked, including a booklet reload started by that request, and falls once polling is running
// again or the exam has ended.
QCoro::Task<> OnlineExamCubit::examTimerDone() {
    QPointer<OnlineExamCubit> self(this);
    {
        OnlineExamState s = m_state;
        s.loading = true;
        emitState(s);
    }
    unwatchExamTiming();
    co_await getRemainingTime();
    if (!self)
        co_return;
    // The service decides when the exam is over: whatever this answer was (none, the next booklet,
    // zero times), the poll goes on until the service says the time is over or the exam is
    // finalized.
    if (!m_ended) {
        if (m_state.examTiming && !timeRemains(*m_state.examTiming))
            qCInfo(lcOnlineExam)
                << "the countdown and the service agree on zero; waiting for the service's end";
        co_await watchExamTiming();
        if (!self)
            co_return;
    }
    OnlineExamState s = m_state;
    s.loading = false;
    emitState(s);
}

// ---------------------------------------------------------------------------------------------
// Answers

int OnlineExamCubit::confirmedOption(int questionId) const {
    if (!m_state.exam)
        return 0;
    for (const exam::ExamQuestion& q : m_state.exam->questions)
        if (q.id == questionId)
            return q.answer ? q.answer->selectedOption : 0;
    return 0;
}

// A pending entry wins over the stored answer, even when it means cleared. With option 2 confirmed
// and a clear on its way the result is 0, not 2.
int OnlineExamCubit::shownOption(int questionId) const {
    const auto it = m_pending.constFind(questionId);
    if (it != m_pending.cend())
        return it->desired.value_or(0);
    return confirmedOption(questionId);
}

// Counts by what is on screen, so an unsent choice counts as answered and a pending clear as
// unanswered.
int OnlineExamCubit::unansweredCount() const {
    if (!m_state.exam)
        return 0;
    int n = 0;
    for (const exam::ExamQuestion& q : m_state.exam->questions)
        n += shownOption(q.id) == 0;
    return n;
}

// Rebuilds the marks from m_pending, so this has to run after a change to that table. Questions
// without an entry get no mark here and are reported as saved by answersValue.
void OnlineExamCubit::refreshShown() {
    OnlineExamState s = m_state;
    s.shown.clear();
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        const AnswerMark::Value mark = it->failed ? AnswerMark::Unsaved : AnswerMark::Saving;
        s.shown.insert(it.key(), OnlineExamState::Shown{it->desired.value_or(0), mark});
    }
    // Recomputed only while a list is already showing, so an ordinary choice in flight does not
    // open one.
    if (!s.unsavedNumbers.isEmpty())
        s.unsavedNumbers = unsavedQuestionNumbers();
    emitState(s);
}

// Records the choice at once and leaves the sending to dispatch. Options run from 1 to 4, because
// 0 stands for no choice; others are ignored, as are unknown questions and taps after the end.
void OnlineExamCubit::onQuestionAnswered(int questionId, int option) {
    if (!m_state.exam || m_ended || option < 1 || option > 4)
        return;
    bool known = false;
    for (const exam::ExamQuestion& q : m_state.exam->questions)
        known = known || q.id == questionId;
    if (!known)
        return;
    // Choosing the marked option again clears it; the mark is what the student sees.
    const std::optional<int> desired =
        shownOption(questionId) == option ? std::nullopt : std::optional<int>(option);
    // The index operator creates the entry if it is missing, so it must come after the shownOption
    // call above: a fresh, empty entry would hide the confirmed option and break the toggle. With
    // 2 on screen, tapping 2 gives none and tapping 3 gives 3.
    Pending& p = m_pending[questionId];
    p.desired = desired;
    p.attempts = 0;
    ++p.retryGeneration; // a new choice goes now, not after the pause of an older one
    // An entry in flight or failed may already have changed what the service holds, so it is sent
    // even when it matches the last confirmed option.
    if (!p.inFlight && desired.value_or(0) == confirmedOption(questionId) && !p.failed) {
        m_pending.remove(questionId); // back to what the service holds: nothing to send
        refreshShown();
        return;
    }
    refreshShown();
    dispatch(questionId);
}

// Allows one request per question at a time. A choice made meanwhile waits in desired, and
// sendAnswer dispatches it when the running request returns.
void OnlineExamCubit::dispatch(int questionId) {
    auto it = m_pending.find(questionId);
    if (it == m_pending.end() || it->inFlight || m_ended)
        return;
    // Set before the coroutine starts, since it runs inside this call up to its first suspension.
    it->inFlight = true;
    runDetached(sendAnswer(questionId, it->desired), QStringLiteral("exam answer"));
}

bool OnlineExamCubit::answerFailing() const {
    for (const Pending& p : m_pending)
        if (p.failed)
            return true;
    return false;
}

// Sends one choice and settles its pending entry. There are four outcomes: accepted, refused
// because time is over, refused in words, or failed and to be repeated. The desired parameter is
// the choice as it was when sent, compared at the end with what the student wants by then.
QCoro::Task<> OnlineExamCubit::sendAnswer(int questionId, std::optional<int> desired) {
    QPointer<OnlineExamCubit> self(this);
    const int examId = m_state.exam ? m_state.exam->onlineExamId : 0;
    // While an answer is failing the student has been told once and sees the unsaved marks:
    // retries and further choices go without a notice of their own.
    const bool quiet = answerFailing();
    std::optional<ExamPostResult> result;
    try {
        const QString accessToken = co_await token();
        if (!self)
            co_return;
        result = co_await m_exams->sendAnswer(examId, questionId, desired, accessToken, quiet);
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        qCInfo(lcOnlineExam) << "answer to question" << questionId << "not sent:" << e.what();
    }
    if (!self)
        co_return;
    // Looked up again after the wait, because the table may have changed and an older iterator
    // could be invalid.
    auto it = m_pending.find(questionId);
    if (it == m_pending.end())
        co_return; // the booklet changed under it
    // Must be cleared whatever the outcome; otherwise dispatch would turn this question away from
    // then on.
    it->inFlight = false;
    // If 2 was sent and the student tapped 3 meanwhile, this is false: a success records 2 as
    // confirmed and then sends 3.
    const bool stillWanted = it->desired == desired;

    if (result && result->isSuccess) {
        // The exam takes the confirmed choice before the pending entry goes; in the other order
        // the screen would fall back to the older answer for a moment.
        if (m_state.exam) {
            OnlineExamState s = m_state;
            s.exam = s.exam->withQuestionAnswer(
                questionId, desired ? std::optional<ExamQuestionAnswer>(ExamQuestionAnswer::local(*desired))
                                    : std::nullopt);
            emitState(s);
        }
        if (!stillWanted) {
            it->failed = false;
            refreshShown();
            dispatch(questionId); // a newer choice came in meanwhile
            co_return;
        }
        m_pending.erase(it);
        refreshShown();
        // The page moves on by itself after a choice (not after clearing one), if the student is
        // still on that question.
        const int page = m_state.currentPage;
        // The last question is left out, as onNextQuestionTapped could answer there with the
        // warning about the second booklet.
        if (desired && !m_state.isLastQuestion && m_state.exam && page < m_state.exam->questions.size() &&
            m_state.exam->questions.at(page).id == questionId)
            onNextQuestionTapped();
        co_return;
    }

    // A 400 with a message is final for this choice, while a 503 with a message or a 400 with a
    // blank one is tried again.
    const bool refusedInWords = result && result->status < 500 && !result->message.trimmed().isEmpty();
    if (refusedInWords) {
        // The service refused this choice in its own words: sending it again will not help.
        if (result->message.trimmed() == timeOverMessage) {
            if (!m_ended)
                endExam();
            co_return;
        }
        if (!result->announced)
            SnackBar::instance()->show(result->message, SnackType::Error);
        // The refusal concerned the older choice, so the newer one still gets its own attempt.
        if (!stillWanted) {
            dispatch(questionId);
            co_return;
        }
        m_pending.erase(it); // the screen goes back to what the service holds
        refreshShown();
        co_return;
    }

    // No answer, the service failed on its side, or a refusal without a word of why: the choice
    // stays on screen, marked unsaved, and goes again after a pause while the exam runs. The
    // client names most failures itself; a refusal with an empty message it passes over.
    const bool clientSaidNothing = result && !isAnnouncedStatus(result->status);
    // One notice per run of failures, and only where the client gave none. A 422 with an empty
    // message is announced here. When the request threw, result is empty and nothing is shown.
    if (!quiet && (clientSaidNothing || (result && !result->announced)))
        SnackBar::instance()->show(QStringLiteral("پاسخ شما ثبت نشد!"), SnackType::Error);
    // Stays set through the retries, which keeps the unsaved mark and silences notices until a
    // send settles the entry.
    it->failed = true;
    ++it->attempts;
    refreshShown();
    if (!stillWanted)
        dispatch(questionId);
    else
        scheduleRetry(questionId);
}

// The pause doubles with each failed attempt up to the maximum. With the defaults the first five
// are 1000, 2000, 4000, 8000 and 16000 ms; the sixth would be 32000 and is cut to 30000.
void OnlineExamCubit::scheduleRetry(int questionId) {
    auto it = m_pending.find(questionId);
    if (it == m_pending.end() || m_ended)
        return;
    const int shift = std::min(it->attempts - 1, 16);
    // The shift is at most 16 and done in 64 bits, so a long run of failures cannot overflow
    // before the maximum applies.
    const int delay = int(std::min<qint64>(qint64(m_retryFirstMs) << std::max(shift, 0), m_retryMaxMs));
    // The timer cannot be cancelled, so it remembers the generation. A new choice or a flush
    // raises the counter, and the older timer then does nothing.
    const int generation = it->retryGeneration;
    QTimer::singleShot(delay, this, [this, questionId, generation] {
        const auto p = m_pending.constFind(questionId);
        if (p != m_pending.cend() && p->retryGeneration == generation)
            dispatch(questionId);
    });
}

// Takes every pending entry, in flight or failed, and gives 1-based positions in exam order. The
// fixed order lets finishExamConfirmed compare two lists directly.
QList<int> OnlineExamCubit::unsavedQuestionNumbers() const {
    QList<int> out;
    if (!m_state.exam)
        return out;
    for (int i = 0; i < m_state.exam->questions.size(); ++i)
        if (m_pending.contains(m_state.exam->questions.at(i).id))
            out << i + 1;
    return out;
}

// Gives no verdict: it returns when nothing is in flight or the time is up, and the caller reads
// what is still pending.
QCoro::Task<> OnlineExamCubit::flushAnswers(int waitMs) {
    QPointer<OnlineExamCubit> self(this);
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        // Makes waiting retry timers void, as the answers go out right now; resetting the attempts
        // restarts the pauses from the shortest.
        ++it->retryGeneration;
        it->attempts = 0;
    }
    // A copy of the keys, since a finished send removes its entry from the table.
    const QList<int> ids = m_pending.keys();
    for (int id : ids)
        dispatch(id);
    // Checks every 50 ms, so a limit of 8000 allows at most 160 pauses.
    for (int waited = 0; waited < waitMs; waited += 50) {
        bool busy = false;
        for (const Pending& p : std::as_const(m_pending))
            busy = busy || p.inFlight;
        if (!busy)
            co_return;
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
        if (!self)
            co_return;
    }
}

// ---------------------------------------------------------------------------------------------
// Moves, dialogs, finish

void OnlineExamCubit::onNextQuestionTapped() {
    // At the end of a booklet that is not the final one, the student is told that the second has
    // not begun instead of seeing nothing happen.
    if (m_state.isLastQuestion && m_state.examTiming && !m_state.examTiming->isFinalBooklet()) {
        SnackBar::instance()->show(QStringLiteral("داوطلب گرامی، زمان دفترچه دوم آزمون فرا نرسیده است!"),
                                   SnackType::Warning);
        return;
    }
    if (!m_state.exam || m_state.currentPage >= m_state.exam->questions.size() - 1)
        return;
    setPage(m_state.currentPage + 1, true);
}

void OnlineExamCubit::onPreviosQuestionTapped() {
    if (!m_state.exam || m_state.currentPage == 0)
        return;
    setPage(m_state.currentPage - 1, true);
}

// Turns the question id into its page; an id that is not in the exam leaves the page as it is.
void OnlineExamCubit::onQuestionOverviewTapped(int questionId) {
    if (!m_state.exam)
        return;
    for (int i = 0; i < m_state.exam->questions.size(); ++i)
        if (m_state.exam->questions.at(i).id == questionId)
            setPage(i, true);
}

void OnlineExamCubit::onLessonOverviewTapped(int lessonId) {
    if (!m_state.exam)
        return;
    // Works on a copy of the list, so the current state stays untouched until emitState compares
    // and replaces it.
    QList<exam::ExamLesson> lessons = m_state.exam->lessons;
    for (exam::ExamLesson& l : lessons)
        if (l.id == lessonId) {
            l = l.withExpanded(!l.isExpanded);
            break;
        }
    OnlineExamState s = m_state;
    s.exam = s.exam->copyWith(lessons);
    emitState(s);
}

void OnlineExamCubit::onShowDescriptionsTapped() {
    OnlineExamState s = m_state;
    s.showDescriptionDialog = m_nextToken++;
    emitState(s);
}

// Only asks for the confirmation dialog. The old list leaves the screen, but m_reportedUnsaved is
// kept, so confirming again with the same unsaved answers still goes through.
void OnlineExamCubit::onFinishExamTapped() {
    OnlineExamState s = m_state;
    s.showFinishConfirmDlog = m_nextToken++;
    s.unsavedNumbers.clear();
    emitState(s);
}

QCoro::Task<bool> OnlineExamCubit::finishExamConfirmed() {
    QPointer<OnlineExamCubit> self(this);
    if (!m_state.exam || m_ended || !m_exams)
        co_return m_ended;
    {
        OnlineExamState s = m_state;
        s.loading = true;
        emitState(s);
    }
    // Lowers the loading flag and passes its argument through. Returns after this point go through
    // it, except where the cubit is gone.
    auto done = [&](bool finalized) {
        OnlineExamState s = m_state;
        s.loading = false;
        emitState(s);
        return finalized;
    };
    // Unsaved answers are tried first; the student hears which are still unsaved, and a second
    // confirmation with the same list finalizes without them.
    if (!m_pending.isEmpty()) {
        co_await flushAnswers(8000);
        if (!self)
            co_return false;
        const QList<int> unsaved = unsavedQuestionNumbers();
        // With questions 3 and 7 unsaved, the first confirmation reports them and stops. A second
        // with the same two goes on to finalize; if only 3 is left by then, the list differs and
        // is reported again.
        if (!unsaved.isEmpty() && unsaved != m_reportedUnsaved) {
            m_reportedUnsaved = unsaved;
            OnlineExamState s = m_state;
            s.unsavedNumbers = unsaved;
            emitState(s);
            QStringList numbers;
            for (int n : unsaved)
                numbers << persianNumber(n);
            SnackBar::instance()->show(
                QStringLiteral("پاسخ سوال %1 هنوز ذخیره نشده است!").arg(numbers.join(QStringLiteral("، "))),
                SnackType::Warning);
            co_return done(false);
        }
    }
    std::optional<ExamPostResult> result;
    try {
        const QString accessToken = co_await token();
        if (!self)
            co_return false;
        result = co_await m_exams->sendFinalize(m_state.exam->onlineExamId, accessToken);
    } catch (const std::exception& e) {
        if (!self)
            co_return false;
        qCWarning(lcOnlineExam) << "finalize not sent:" << e.what();
        // The client has told the student about most failures; the rest still end with a notice.
        if (!BusinessHttpClient::announces(std::current_exception()))
            SnackBar::instance()->show(QStringLiteral("نهایی کردن آزمون انجام نشد!"), SnackType::Error);
    }
    if (!self)
        co_return false;
    // The exam may have ended through the poll while the finalize was out. endExam is then not run
    // twice, and the last return still gives true.
    if (result && result->isSuccess && !m_ended) {
        endExam();
        co_return done(true);
    }
    // Refused: the exam and the poll go on, with the service's words on screen. The client tells
    // of a rejection only when it has words for it (the service's message or its status's row).
    const bool told = result && result->announced &&
                      (!result->message.isEmpty() || BusinessHttpClient::statusNotice(result->status));
    if (result && !result->isSuccess && !told)
        SnackBar::instance()->show(result->message.isEmpty() ? QStringLiteral("نهایی کردن آزمون انجام نشد!")
                                                             : result->message,
                                   SnackType::Error);
    co_return done(m_ended);
}

// Runs the finalize detached and reports through finishConfirmFinished, also when it throws; the
// exception then travels on to runDetached.
void OnlineExamCubit::onFinishExamConfirmTapped() {
    // The cubit is a parameter, not a capture: parameters are copied into the coroutine frame,
    // while captures would vanish with this lambda when the method returns.
    auto run = [](OnlineExamCubit* cubit) -> QCoro::Task<> {
        QPointer<OnlineExamCubit> self(cubit);
        bool finalized = false;
        try {
            finalized = co_await cubit->finishExamConfirmed();
        } catch (...) {
            if (self)
                emit self->finishConfirmFinished(false, false);
            throw;
        }
        // keepOpen is true only when the finalize was held back or failed while a list of unsaved
        // questions is on screen.
        if (self)
            emit self->finishConfirmFinished(finalized,
                                             !finalized && !self->m_state.unsavedNumbers.isEmpty());
    };
    runDetached(run(this), QStringLiteral("exam finalize"));
}

void OnlineExamCubit::onPdfDownloadTapped() {
    if (m_state.exam && !m_state.exam->pdfQuestionPath.isEmpty())
        PlatformDialogs::instance()->launchUrl(m_state.exam->pdfQuestionPath);
}

// Loads once per cubit, so a rebuilt screen that calls this again keeps the running exam. onRetry
// has no such guard and loads anew.
void OnlineExamCubit::onInit() {
    if (m_started)
        return;
    m_started = true;
    runDetached(init(), QStringLiteral("exam load"));
}

void OnlineExamCubit::onRetry() {
    runDetached(retry(), QStringLiteral("exam retry"));
}

// Called when the countdown on screen reaches zero, which does not end the exam by itself:
// examTimerDone asks the service.
void OnlineExamCubit::onExamTimerDone() {
    runDetached(examTimerDone(), QStringLiteral("exam countdown end"));
}

} // namespace nivaro
