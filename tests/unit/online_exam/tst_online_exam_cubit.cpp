// The online exam's state holder against a local server on 127.0.0.1: what ends the exam (a
// confirmed finalize, the service's time-over in both of its forms) and what does not (a refused
// finalize), the poll (older replies dropped, restarted after a failure at zero, failures logged
// once, the reference never logged), booklet changes whose questions failed to load, and answers
// (the last choice is the one saved and shown; unconfirmed answers go again; a refusal reverts).
#include "business_stack.h"
#include "domains/exam_repository/exam_repository.h"
#include "modules/online_exam/cubit/online_exam_cubit.h"
#include "task_runner.h"
#include "ui_kit/controls/snack_bar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace nivaro;
using namespace nivaro::test;
using namespace std::chrono_literals;

namespace {

const QString questionsPath = QStringLiteral("/OnlineExams/StudentOnlineExamQuestions/Read");
const QString timePath = QStringLiteral("/OnlineExams/StudentOnlineExams/GetRemainingTime");
const QString answerPath = QStringLiteral("/OnlineExams/StudentMultipleChoiceAnswers/AddOrUpdate");
const QString finalizePath = QStringLiteral("/OnlineExams/StudentOnlineExams/Finalize");
const QString refId = QStringLiteral("secret-ref-4711");
const QString timeOver = QStringLiteral("زمان آزمون به پایان رسیده است");

QJsonObject question(int id, int lesson, std::optional<int> saved = std::nullopt) {
    QJsonObject options{{"Id", id}};
    for (int k = 1; k <= 4; ++k) {
        options.insert(QStringLiteral("Option%1_WithoutTag").arg(k), QStringLiteral("گزینه %1").arg(k));
        options.insert(QStringLiteral("IsTextOption%1").arg(k), true);
    }
    return QJsonObject{{"Id", id},
                       {"QuestionContext_WithoutTag", QStringLiteral("سوال %1").arg(id)},
                       {"LessonId", lesson},
                       {"LessonName", QStringLiteral("درس %1").arg(lesson)},
                       {"MultipleChoiceQuestionOptions", options},
                       {"MultipeChoiceAnswer", saved ? QJsonValue(QJsonObject{{"SelectedOption", *saved},
                                                                              {"OnlineExamId", 900},
                                                                              {"OnlineExamQuestionId", id}})
                                                     : QJsonValue()},
                       {"OnlineExamId", 900}};
}

// An exam whose questions have the ids first .. first + count - 1.
CannedAnswer examAnswer(int first, int count) {
    QJsonArray qs;
    for (int i = 0; i < count; ++i)
        qs.append(question(first + i, 1 + i % 2));
    return CannedAnswer::envelope(
        true, QJsonObject{{"StudentOnlineExam", QJsonObject{{"Name", "آزمون"},
                                                            {"StartDateTime", "1403/09/25 ساعت 10:00"},
                                                            {"OnlineExamId", 900},
                                                            {"OnlineExamThemeId", 1},
                                                            {"Duration", 20},
                                                            {"LogoOnlineExam", ""},
                                                            {"IsFinalized", false},
                                                            {"IsExpired", false}}},
                          {"StudentOnlineExamQuestions", qs},
                          {"OnlineExamId", 900},
                          {"LoginedUsers", QJsonObject{{"FirstName", "سارا"},
                                                       {"LastName", "رضایی"},
                                                       {"UserName", "09120000001"},
                                                       {"Token", ""}}},
                          {"PdfQuestionPath", ""}});
}

// A remaining-time answer; mode 0 regular, 1 special first (specialised running), 2 general running.
CannedAnswer timing(int seconds, int mode = 0, int delayMs = 0) {
    QJsonObject t{{"TotalRemainingTime", double(seconds)}};
    if (mode != 0) {
        t.insert("FirstPriorityQuestionMode", 1);
        t.insert("QuestionMode", mode);
        t.insert("SpecializedQuestionRemainingTime", double(mode == 1 ? seconds : 0));
        t.insert("GeneralQuestionRemainingTime", double(seconds));
    }
    CannedAnswer a = CannedAnswer::envelope(true, t);
    a.delayMs = delayMs;
    return a;
}

// A remaining-time answer of a two-booklet exam in either order: `first` is the exam's first
// booklet (1 specialised, 2 general), `running` the booklet on now.
CannedAnswer bookletTiming(int seconds, int first, int running) {
    const bool specialRuns = running == 1;
    return CannedAnswer::envelope(
        true, QJsonObject{{"TotalRemainingTime", double(seconds)},
                          {"FirstPriorityQuestionMode", first},
                          {"QuestionMode", running},
                          {"SpecializedQuestionRemainingTime", double(specialRuns ? seconds : 0)},
                          {"GeneralQuestionRemainingTime", double(specialRuns ? 0 : seconds)}});
}

int shownCount(const QSignalSpy& snacks, const QString& text) {
    int n = 0;
    for (const QList<QVariant>& s : snacks)
        n += s.at(0).toString() == text;
    return n;
}

CannedAnswer refusal(int status, const QString& message) {
    return CannedAnswer::envelope(false, QJsonValue(QJsonValue::Null), message, status);
}

struct Harness : BusinessStack {
    Harness() {
        exams = std::make_unique<ExamRepository>(*client, *urls);
        server.on(questionsPath, examAnswer(1, 3));
        server.on(timePath, timing(600));
        server.on(answerPath, CannedAnswer::envelope(true));
        server.on(finalizePath, CannedAnswer::envelope(true));
        cubit = std::make_unique<OnlineExamCubit>(
            exams.get(), refId, []() -> QCoro::Task<QString> { co_return QStringLiteral("tok"); });
        cubit->setRetryDelays(50, 200);
        // The tests drive the poll themselves unless they shorten it.
        cubit->setPollInterval(3600 * 1000);
    }
    bool start() { return started && !runTask(cubit->init()).failure && cubit->state().exam.has_value(); }
    int requestsTo(const QString& path) const {
        int n = 0;
        for (const RecordedRequest& r : server.requests())
            n += r.path == path;
        return n;
    }
    QList<int> sentOptions() const {
        QList<int> out;
        for (const RecordedRequest& r : server.requests())
            if (r.path == answerPath)
                out << QJsonDocument::fromJson(r.body).object().value("SelectedOption").toInt();
        return out;
    }
    const OnlineExamState& state() const { return cubit->state(); }
    int savedOption(int questionId) const {
        for (const exam::ExamQuestion& q : state().exam->questions)
            if (q.id == questionId)
                return q.answer ? q.answer->selectedOption : 0;
        return -99;
    }
    QVariantMap shown(int questionId) const {
        return state().answersValue().value(QString::number(questionId)).toMap();
    }
    std::unique_ptr<ExamRepository> exams;
    std::unique_ptr<OnlineExamCubit> cubit;
};

// Messages of the process while a test runs.
struct LogCapture {
    LogCapture() {
        lines().clear();
        previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
                lines() << QString::fromLatin1(context.category ? context.category : "") + QLatin1Char(' ') +
                               text;
            });
    }
    ~LogCapture() { qInstallMessageHandler(previous); }
    static QStringList& lines() {
        static QStringList all;
        return all;
    }
    int count(const QString& needle) const {
        int n = 0;
        for (const QString& l : lines())
            n += l.contains(needle);
        return n;
    }
    QtMessageHandler previous;
};

} // namespace

class TstOnlineExamCubit : public QObject {
    Q_OBJECT

private slots:
    // Notices are shown (and seen by the spies) as if the window's overlay were there.
    void initTestCase() { SnackBar::instance()->attachHost(); }

    // A finalize the service refused (by status, or by a normal answer with IsSuccess false) ends
    // nothing: no finished dialog, the poll goes on, the service's words are shown. Only a
    // confirmed one ends the exam.
    void finalizeEndsOnlyWhenConfirmed_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("isSuccess");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<QString>("message"); // the service's, in the refusal
        QTest::addColumn<QString>("told");    // what the student reads, once
        const QString says = QStringLiteral("نهایی کردن ممکن نیست");
        const QString failed = QStringLiteral("نهایی کردن آزمون انجام نشد!");
        QTest::newRow("refused with 400") << 400 << false << false << says << says;
        QTest::newRow("refused with 200 and IsSuccess false") << 200 << false << false << says << says;
        QTest::newRow("service failure 500")
            << 500 << false << false << says << QStringLiteral("مشکل داخلی در سرویس رخ داده");
        QTest::newRow("refused with 400, no message") << 400 << false << false << QString() << failed;
        QTest::newRow("refused with 200, no message") << 200 << false << false << QString() << failed;
        QTest::newRow("confirmed") << 200 << true << true << QString() << QString();
    }
    void finalizeEndsOnlyWhenConfirmed() {
        QFETCH(int, status);
        QFETCH(bool, isSuccess);
        QFETCH(bool, ends);
        QFETCH(QString, message);
        QFETCH(QString, told);
        Harness h;
        h.server.on(timePath, timing(300));
        QVERIFY(h.start());
        QVERIFY(h.cubit->isPolling());
        h.server.on(finalizePath, isSuccess ? CannedAnswer::envelope(true) : refusal(status, message));
        QSignalSpy snacks(SnackBar::instance(), &SnackBar::shown);
        const int finishToken = h.state().showFinishDlog;

        const auto result = runTask(h.cubit->finishExamConfirmed());
        QVERIFY(result.finished);
        QCOMPARE(result.value, std::optional<bool>(ends));
        QCOMPARE(h.requestsTo(finalizePath), 1);
        QCOMPARE(h.state().showFinishDlog != finishToken, ends);
        QCOMPARE(h.cubit->isPolling(), !ends);
        QCOMPARE(h.cubit->hasEnded(), ends);
        QVERIFY(!h.state().loading);
        if (ends) {
            QCOMPARE(h.state().examTiming->totalRemainingTime, 0);
        } else {
            QCOMPARE(h.state().examTiming->totalRemainingTime, 300);
            // The student is told once: by the client for an error status it has words for, by
            // the exam otherwise (a normal answer that says no, a refusal without a message).
            QTest::qWait(100);
            QStringList all;
            for (const DictionaryText& t : h.notices)
                all << t.fa;
            for (const QList<QVariant>& s : snacks)
                all << s.at(0).toString();
            QCOMPARE(all, QStringList{told});
        }
    }

    // "زمان آزمون به پایان رسیده است" from the remaining-time call, as an error answer or as a
    // normal answer with IsSuccess false, ends the exam without any student action.
    void timeOverInBothForms_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("400 with the envelope") << 400;
        QTest::newRow("200 with IsSuccess false") << 200;
    }
    void timeOverInBothForms() {
        QFETCH(int, status);
        Harness h;
        h.server.on(timePath, timing(90, 2));
        QVERIFY(h.start());
        const int finishToken = h.state().showFinishDlog;
        h.server.on(timePath, refusal(status, timeOver));
        QVERIFY(!runTask(h.cubit->getRemainingTime()).failure);
        QVERIFY(h.cubit->hasEnded());
        QVERIFY(!h.cubit->isPolling());
        QVERIFY(h.state().showFinishDlog != finishToken);
        QCOMPARE(h.state().examTiming->totalRemainingTime, 0);
        QCOMPARE(h.state().examTiming->generalRemainingTime, std::optional<int>(0));
        QCOMPARE(int(h.state().examTiming->questionMode), int(exam::QuestionMode::General));
        // Another message is no end: the poll goes on with the last timing.
        Harness g;
        QVERIFY(g.start());
        g.server.on(timePath, refusal(status, QStringLiteral("خطای دیگر")));
        QVERIFY(!runTask(g.cubit->getRemainingTime()).failure);
        QVERIFY(!g.cubit->hasEnded());
        QVERIFY(g.cubit->isPolling());
        QCOMPARE(g.state().examTiming->totalRemainingTime, 600);
    }

    // Two remaining-time calls overlap and the older reply arrives last: it is dropped, so the
    // booklet does not flip back, the questions are not loaded again, the page stays, and the
    // second-booklet notice is shown once.
    void olderPollReplyIsDropped() {
        Harness h;
        h.server.on(timePath, timing(120, 1));
        QVERIFY(h.start());
        QCOMPARE(h.requestsTo(questionsPath), 1);
        QSignalSpy snacks(SnackBar::instance(), &SnackBar::shown);

        // The first poll's reply (still the specialised booklet) is slow.
        h.server.on(timePath, timing(115, 1, 700));
        auto slow = runTaskLater(h.cubit->getRemainingTime());
        QVERIFY(QTest::qWaitFor([&] { return h.requestsTo(timePath) == 2; }, 5000));
        // Meanwhile the service moves to the general booklet and answers the next poll at once.
        h.server.on(timePath, timing(110, 2));
        h.server.on(questionsPath, examAnswer(11, 3));
        QVERIFY(!runTask(h.cubit->getRemainingTime()).failure);
        QCOMPARE(h.state().exam->questions.at(0).id, 11);
        QCOMPARE(h.requestsTo(questionsPath), 2);
        h.cubit->onNextQuestionTapped();
        QCOMPARE(h.state().currentPage, 1);

        QVERIFY(QTest::qWaitFor([&] { return slow->finished; }, 5000));
        QTest::qWait(100);
        QCOMPARE(int(h.state().examTiming->questionMode), int(exam::QuestionMode::General));
        QCOMPARE(h.state().examTiming->totalRemainingTime, 110);
        QCOMPARE(h.requestsTo(questionsPath), 2);
        QCOMPARE(h.state().currentPage, 1);
        int notices = 0;
        for (const QList<QVariant>& s : snacks)
            notices += s.at(0).toString() == QStringLiteral("بخش دوم آزمون شما آغاز شد!");
        QCOMPARE(notices, 1);
    }

    // The next booklet's questions failed to load: they are asked for again on the next reply,
    // although the booklet in that reply is the same as in the one before.
    void failedBookletLoadIsRetried() {
        Harness h;
        h.server.on(timePath, timing(60, 1));
        QVERIFY(h.start());
        h.server.on(timePath, timing(55, 2));
        h.server.on(questionsPath, refusal(500, QStringLiteral("خطا")));
        QVERIFY(!runTask(h.cubit->getRemainingTime()).failure);
        QCOMPARE(h.state().exam->questions.at(0).id, 1); // still the first booklet's
        h.server.on(questionsPath, examAnswer(21, 2));
        QVERIFY(!runTask(h.cubit->getRemainingTime()).failure);
        QCOMPARE(h.state().exam->questions.at(0).id, 21);
        QCOMPARE(h.state().exam->questions.size(), 2);
        QVERIFY(h.state().isFirstQuestion);
        QVERIFY(!h.state().isLastQuestion);
    }

    // The countdown reached zero and the remaining-time call failed (service error or a dropped
    // connection): the poll starts again and takes the next answer. Its failures are logged once,
    // not on every tick, and the exam's reference never appears in a log, even with the request
    // logger on.
    void pollGoesOnAfterAFailureAtZero() {
        Harness h;
        h.client->addLogger();
        LogCapture log;
        QVERIFY(h.start());
        h.cubit->setPollInterval(60);
        h.server.on(timePath, refusal(503, QStringLiteral("unavailable")));
        QVERIFY(!runTask(h.cubit->examTimerDone()).failure);
        QVERIFY(h.cubit->isPolling());
        QVERIFY(!h.state().loading);
        const int asked = h.requestsTo(timePath);
        // Several ticks, all failing.
        QVERIFY(QTest::qWaitFor([&] { return h.requestsTo(timePath) >= asked + 3; }, 5000));
        QCOMPARE(log.count(QStringLiteral("nivaro.onlineExam remaining time")), 1);
        h.server.on(timePath, timing(42));
        QVERIFY(QTest::qWaitFor([&] { return h.state().examTiming->totalRemainingTime == 42; }, 3000));
        // The request logger wrote the questions call, without its reference.
        QVERIFY(log.count(QStringLiteral("StudentOnlineExamQuestions/Read")) > 0);
        QCOMPARE(log.count(refId), 0);
    }

    // Two quick choices on one question, the first answered slowly: the second is sent only after
    // the first has been answered, so the service ends with the last choice, and the screen shows
    // the same.
    void lastChoiceIsSavedAndShown() {
        Harness h;
        QVERIFY(h.start());
        CannedAnswer slow = CannedAnswer::envelope(true);
        slow.delayMs = 500;
        h.server.on(answerPath, slow);
        h.cubit->onQuestionAnswered(1, 2);
        QCOMPARE(h.shown(1).value("option").toInt(), 2);
        QCOMPARE(h.shown(1).value("mark").toInt(), int(AnswerMark::Saving));
        QVERIFY(QTest::qWaitFor([&] { return h.requestsTo(answerPath) == 1; }, 3000));
        h.server.on(answerPath, CannedAnswer::envelope(true));
        h.cubit->onQuestionAnswered(1, 3);
        QCOMPARE(h.shown(1).value("option").toInt(), 3);
        QVERIFY(QTest::qWaitFor([&] { return h.cubit->pendingAnswers() == 0; }, 5000));
        QTest::qWait(700); // every answer has arrived, the slow one too
        QCOMPARE(h.sentOptions(), (QList<int>{2, 3}));
        QCOMPARE(h.savedOption(1), 3);
        QCOMPARE(h.shown(1).value("option").toInt(), 3);
        QCOMPARE(h.shown(1).value("mark").toInt(), int(AnswerMark::Saved));
        // The second choice was made while the student was on question 1: the page moved on once.
        QCOMPARE(h.state().currentPage, 1);

        // The marked choice chosen again clears it (-1), and the page does not move.
        h.cubit->onQuestionAnswered(2, 4);
        QVERIFY(QTest::qWaitFor([&] { return h.cubit->pendingAnswers() == 0; }, 3000));
        QCOMPARE(h.state().currentPage, 2);
        h.cubit->onQuestionOverviewTapped(2);
        h.cubit->onQuestionAnswered(2, 4);
        QVERIFY(QTest::qWaitFor([&] { return h.cubit->pendingAnswers() == 0; }, 3000));
        QCOMPARE(h.sentOptions().constLast(), -1);
        QCOMPARE(h.savedOption(2), 0);
        QCOMPARE(h.state().currentPage, 1);
    }

    // Answers the service did not confirm (its own failure, or no answer at all) stay on screen
    // marked unsaved and go again by themselves until they are saved.
    void unconfirmedAnswersGoAgain_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("envelope");
        QTest::newRow("500 with the envelope") << 500 << true;
        QTest::newRow("503 without a body") << 503 << false;
    }
    void unconfirmedAnswersGoAgain() {
        QFETCH(int, status);
        QFETCH(bool, envelope);
        Harness h;
        QVERIFY(h.start());
        h.server.on(answerPath, envelope ? refusal(status, QStringLiteral("خطای داخلی"))
                                         : CannedAnswer::raw(status, QByteArray(), "text/plain"));
        h.cubit->onQuestionAnswered(1, 4);
        QVERIFY(QTest::qWaitFor([&] { return h.shown(1).value("mark").toInt() == int(AnswerMark::Unsaved); },
                                3000));
        QCOMPARE(h.shown(1).value("option").toInt(), 4);
        QCOMPARE(h.savedOption(1), 0);
        QVERIFY(QTest::qWaitFor([&] { return h.requestsTo(answerPath) >= 3; }, 3000));
        h.server.on(answerPath, CannedAnswer::envelope(true));
        QVERIFY(QTest::qWaitFor([&] { return h.cubit->pendingAnswers() == 0; }, 3000));
        QCOMPARE(h.savedOption(1), 4);
        QCOMPARE(h.shown(1).value("mark").toInt(), int(AnswerMark::Saved));
        for (int option : h.sentOptions())
            QCOMPARE(option, 4);
    }

    // A choice the service refused in its own words goes back to what the service holds and is
    // not sent again.
    void refusedAnswerReverts() {
        Harness h;
        QVERIFY(h.start());
        h.server.on(answerPath, refusal(400, QStringLiteral("گزینه معتبر نیست")));
        h.cubit->onQuestionAnswered(1, 2);
        QVERIFY(QTest::qWaitFor([&] { return h.cubit->pendingAnswers() == 0; }, 3000));
        QCOMPARE(h.shown(1).value("option").toInt(), 0);
        QCOMPARE(h.state().currentPage, 0);
        QTest::qWait(300);
        QCOMPARE(h.requestsTo(answerPath), 1);
    }

    // A refusal without a word of why (an error status or IsSuccess false, with an empty message)
    // is no verdict on the choice: it stays on screen marked unsaved, the student is told once
    // (the client says nothing for it), it goes again by itself, and it reaches the service once
    // the fault clears. "پایان" meanwhile names it.
    void refusalWithoutWordsStaysUnsaved_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("400, empty message") << 400;
        QTest::newRow("200, IsSuccess false, empty message") << 200;
    }
    void refusalWithoutWordsStaysUnsaved() {
        QFETCH(int, status);
        Harness h;
        QVERIFY(h.start());
        QSignalSpy snacks(SnackBar::instance(), &SnackBar::shown);
        h.server.on(answerPath, refusal(status, QString()));
        h.cubit->onQuestionAnswered(1, 2);
        QVERIFY(QTest::qWaitFor([&] { return h.shown(1).value("mark").toInt() == int(AnswerMark::Unsaved); },
                                3000));
        QCOMPARE(h.shown(1).value("option").toInt(), 2);
        QCOMPARE(h.cubit->unansweredCount(), 2);
        QVERIFY(QTest::qWaitFor([&] { return h.requestsTo(answerPath) >= 3; }, 3000));
        QCOMPARE(shownCount(snacks, QStringLiteral("پاسخ شما ثبت نشد!")), 1);
        QCOMPARE(h.shown(1).value("option").toInt(), 2);

        auto finish = runTask(h.cubit->finishExamConfirmed(), 15000);
        QCOMPARE(finish.value, std::optional<bool>(false));
        QCOMPARE(h.state().unsavedNumbers, (QList<int>{1}));
        QCOMPARE(h.requestsTo(finalizePath), 0);

        h.server.on(answerPath, CannedAnswer::envelope(true));
        QVERIFY(QTest::qWaitFor([&] { return h.cubit->pendingAnswers() == 0; }, 5000));
        QCOMPARE(h.savedOption(1), 2);
        QCOMPARE(h.sentOptions().constLast(), 2);
        QCOMPARE(h.shown(1).value("mark").toInt(), int(AnswerMark::Saved));
        QCOMPARE(h.cubit->unansweredCount(), 2);
        QCOMPARE(shownCount(snacks, QStringLiteral("پاسخ شما ثبت نشد!")), 1);
    }

    // While answers fail, the student hears of it once: retries and further choices add no
    // notice of the client's nor of the exam's own.
    void failingAnswersAreAnnouncedOnce_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("500 with the envelope")
            << 500 << QByteArray(R"({"IsSuccess":false,"Message":"خطا","Value":null})");
        QTest::newRow("503 without a body") << 503 << QByteArray();
        QTest::newRow("200, not JSON") << 200 << QByteArray("<html>");
        QTest::newRow("400, empty message")
            << 400 << QByteArray(R"({"IsSuccess":false,"Message":"","Value":null})");
    }
    void failingAnswersAreAnnouncedOnce() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Harness h;
        QVERIFY(h.start());
        QSignalSpy snacks(SnackBar::instance(), &SnackBar::shown);
        h.server.on(answerPath, CannedAnswer::raw(status, body, "application/json"));
        h.cubit->onQuestionAnswered(1, 1);
        QVERIFY(QTest::qWaitFor([&] { return h.shown(1).value("mark").toInt() == int(AnswerMark::Unsaved); },
                                3000));
        h.cubit->onQuestionOverviewTapped(2);
        h.cubit->onQuestionAnswered(2, 3);
        h.cubit->onQuestionOverviewTapped(3);
        h.cubit->onQuestionAnswered(3, 4);
        QVERIFY(QTest::qWaitFor([&] { return h.requestsTo(answerPath) >= 8; }, 5000));
        QTest::qWait(100); // the client's notices run detached
        QCOMPARE(h.notices.size() + shownCount(snacks, QStringLiteral("پاسخ شما ثبت نشد!")), 1);
        for (int id : {1, 2, 3})
            QCOMPARE(h.shown(id).value("mark").toInt(), int(AnswerMark::Unsaved));
    }

    // The move to the second booklet is announced once, in both booklet orders.
    void secondBookletAnnouncedInEitherOrder_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("specialised first") << 1 << 2;
        QTest::newRow("general first") << 2 << 1;
    }
    void secondBookletAnnouncedInEitherOrder() {
        QFETCH(int, first);
        QFETCH(int, second);
        Harness h;
        h.server.on(timePath, bookletTiming(60, first, first));
        QVERIFY(h.start());
        QSignalSpy snacks(SnackBar::instance(), &SnackBar::shown);
        QVERIFY(!h.state().isFinalBooklet());
        h.server.on(timePath, bookletTiming(50, first, second));
        h.server.on(questionsPath, examAnswer(31, 2));
        QVERIFY(!runTask(h.cubit->getRemainingTime()).failure);
        QVERIFY(!runTask(h.cubit->getRemainingTime()).failure);
        QCOMPARE(h.state().exam->questions.at(0).id, 31);
        QVERIFY(h.state().isFinalBooklet());
        QCOMPARE(shownCount(snacks, QStringLiteral("بخش دوم آزمون شما آغاز شد!")), 1);
    }

    // "پایان" with an unsaved answer tries it first; still unsaved, nothing is finalized and the
    // student is told which; confirmed again with the same list, the exam is finalized.
    void finishTriesUnsavedAnswersFirst() {
        Harness h;
        QVERIFY(h.start());
        h.server.on(answerPath, refusal(500, QStringLiteral("خطای داخلی")));
        h.cubit->onQuestionOverviewTapped(3);
        h.cubit->onQuestionAnswered(3, 1);
        QVERIFY(QTest::qWaitFor([&] { return h.shown(3).value("mark").toInt() == int(AnswerMark::Unsaved); },
                                3000));
        const int before = h.requestsTo(answerPath);
        auto first = runTask(h.cubit->finishExamConfirmed(), 15000);
        QCOMPARE(first.value, std::optional<bool>(false));
        QVERIFY(h.requestsTo(answerPath) > before);
        QCOMPARE(h.state().unsavedNumbers, (QList<int>{3}));
        QCOMPARE(h.requestsTo(finalizePath), 0);
        auto second = runTask(h.cubit->finishExamConfirmed(), 15000);
        QCOMPARE(second.value, std::optional<bool>(true));
        QCOMPARE(h.requestsTo(finalizePath), 1);

        // Saved on the way: one confirmation is enough.
        Harness g;
        QVERIFY(g.start());
        g.server.on(answerPath, refusal(500, QStringLiteral("خطای داخلی")));
        g.cubit->setRetryDelays(60000, 60000);
        g.cubit->onQuestionAnswered(1, 2);
        QVERIFY(QTest::qWaitFor([&] { return g.shown(1).value("mark").toInt() == int(AnswerMark::Unsaved); },
                                3000));
        g.server.on(answerPath, CannedAnswer::envelope(true));
        QCOMPARE(runTask(g.cubit->finishExamConfirmed(), 15000).value, std::optional<bool>(true));
        QCOMPARE(g.savedOption(1), 2);
    }

    // Replies that arrive after the page closed change nothing and crash nothing.
    void repliesAfterCloseAreIgnored() {
        Harness h;
        QVERIFY(h.start());
        CannedAnswer slow = timing(10, 0, 300);
        h.server.on(timePath, slow);
        CannedAnswer slowAnswer = CannedAnswer::envelope(true);
        slowAnswer.delayMs = 300;
        h.server.on(answerPath, slowAnswer);
        QSignalSpy snacks(SnackBar::instance(), &SnackBar::shown);
        auto poll = runTaskLater(h.cubit->getRemainingTime());
        h.cubit->onQuestionAnswered(1, 1);
        QVERIFY(QTest::qWaitFor([&] { return h.requestsTo(answerPath) == 1; }, 3000));
        h.cubit.reset();
        QVERIFY(QTest::qWaitFor([&] { return poll->finished; }, 3000));
        QTest::qWait(400);
        QVERIFY(!poll->failure);
        QCOMPARE(snacks.count(), 0);
    }

    // Without a reference the page shows its error; a one-question exam is first and last at once.
    void loadStates() {
        Harness h;
        h.cubit->setRefId(QString());
        QVERIFY(!runTask(h.cubit->init()).failure);
        QCOMPARE(int(h.state().onlineExamPageStatus), int(OnlineExamPageStatus::error));
        QVERIFY(!h.state().getDataloading);
        QCOMPARE(h.requestsTo(questionsPath), 0);
        h.cubit->setRefId(refId);
        h.server.on(questionsPath, examAnswer(5, 1));
        QVERIFY(!runTask(h.cubit->retry()).failure);
        QCOMPARE(int(h.state().onlineExamPageStatus), int(OnlineExamPageStatus::filled));
        QVERIFY(h.state().isFirstQuestion);
        QVERIFY(h.state().isLastQuestion);
        QVERIFY(h.cubit->isPolling());
    }

private:
    // Starts a task now and hands back where its outcome will be.
    static std::shared_ptr<TaskResult<bool>> runTaskLater(QCoro::Task<> task) {
        auto result = std::make_shared<TaskResult<bool>>();
        auto collector = [](QCoro::Task<> t, std::shared_ptr<TaskResult<bool>> out) -> QCoro::Task<> {
            try {
                co_await std::move(t);
                out->value = true;
            } catch (...) {
                out->failure = std::current_exception();
            }
            out->finished = true;
        };
        auto started = collector(std::move(task), result); // QCoro keeps a started task running
        Q_UNUSED(started);
        return result;
    }
};

QTEST_GUILESS_MAIN(TstOnlineExamCubit)
#include "tst_online_exam_cubit.moc"
