// Whole exams against the demo service (its own process on a free loopback port) with faults:
// answers failing or cut off for a while still end as the student's last choices, an exam opened
// again resumes from the service's answers and time; a two-booklet exam switches booklet, keeps
// polling after a dropped connection at zero and ends when the service says the time is over.
#include "data_providers/business_ws/business_http_client.h"
#include "data_providers/business_ws/business_urls.h"
#include "domains/exam_repository/exam_repository.h"
#include "modules/online_exam/cubit/online_exam_cubit.h"
#include "task_runner.h"
#include "ui_kit/controls/snack_bar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using namespace nivaro;
using namespace nivaro::test;
using namespace std::chrono_literals;

namespace {

const QString answerPath = QStringLiteral("/OnlineExams/StudentMultipleChoiceAnswers/AddOrUpdate");
const QString timePath = QStringLiteral("/OnlineExams/StudentOnlineExams/GetRemainingTime");

// One demo service with its client side: the service client, the exam repository and a signed-in
// student's token.
class Service {
public:
    explicit Service(int examSeconds) : m_examSeconds(examSeconds) {}
    ~Service() {
        m_process.kill();
        m_process.waitForFinished(3000);
    }

    bool start() {
        const QString portFile = m_dir.filePath(QStringLiteral("port"));
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(DEVSERVICE_BIN),
                        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--port-file"),
                         portFile, QStringLiteral("--quiet"), QStringLiteral("--exam-seconds"),
                         QString::number(m_examSeconds)});
        if (!m_process.waitForStarted(5000) ||
            !QTest::qWaitFor([&] { return QFile(portFile).size() > 0; }, 10000))
            return false;
        QFile f(portFile);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        base = QStringLiteral("http://127.0.0.1:%1").arg(f.readAll().trimmed().toInt());
        client = std::make_unique<BusinessHttpClient>(
            false, [](const DictionaryText&) {}, [] {}, base);
        client->setTimeouts(5s, 5s, 5s);
        urls = std::make_unique<BusinessUrls>(base);
        exams = std::make_unique<ExamRepository>(*client, *urls);
        return signIn(QStringLiteral("09120000001"));
    }

    // A JSON call of the test itself (sign-in, exam link, faults): the envelope's value.
    QJsonValue call(const QByteArray& method, const QString& path, const QJsonObject& body = {},
                    int* status = nullptr) {
        QNetworkRequest request(QUrl(base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        std::unique_ptr<QNetworkReply> reply(
            m_net.sendCustomRequest(request, method, QJsonDocument(body).toJson(QJsonDocument::Compact)));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 5000))
            return {};
        if (status)
            *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return QJsonDocument::fromJson(reply->readAll()).object().value(QLatin1String("Value"));
    }

    bool fault(const QJsonObject& rule) {
        int status = 0;
        call("POST", QStringLiteral("/__control/faults"), rule, &status);
        return status == 200;
    }

    // The reference of an exam of the student's exam group: meeting 1 has two booklets, the others one.
    QString examRef(int meeting) {
        for (int course = 1; course <= 200; ++course) {
            const int examId = (course * 100 + meeting) * 10 + 2;
            int status = 0;
            const QJsonValue link =
                call("POST", QStringLiteral("/v1/OnlineExams/StudentOnlineExamValidations/GetOnlineExamLink"),
                     QJsonObject{{"onlineExamId", examId}}, &status);
            if (status == 200)
                return QUrlQuery(QUrl(link.toString())).queryItemValue(QStringLiteral("RefId"));
        }
        return {};
    }

    std::unique_ptr<OnlineExamCubit> cubit(const QString& ref) {
        const QString t = token;
        auto c = std::make_unique<OnlineExamCubit>(exams.get(), ref,
                                                   [t]() -> QCoro::Task<QString> { co_return t; });
        c->setRetryDelays(100, 400);
        return c;
    }

    QString base;
    QString token;
    std::unique_ptr<BusinessHttpClient> client;
    std::unique_ptr<BusinessUrls> urls;
    std::unique_ptr<ExamRepository> exams;

private:
    bool signIn(const QString& mobile) {
        const QString hash = call("POST", QStringLiteral("/v1/Identities/ConfirmationCodes/AddForLogin"),
                                  QJsonObject{{"userName", mobile}})
                                 .toObject()
                                 .value("HashId")
                                 .toString();
        const QString code = call("GET", QStringLiteral("/__control/otp?mobile=") + mobile)
                                 .toObject()
                                 .value("Code")
                                 .toString();
        token = call("POST", QStringLiteral("/v1/Identities/Account/LoginWithMobNo"),
                     QJsonObject{{"UserName", mobile}, {"HashId", hash}, {"ConfirmCode", code}})
                    .toObject()
                    .value("Value")
                    .toObject()
                    .value("Token")
                    .toString();
        return !hash.isEmpty() && !code.isEmpty() && !token.isEmpty();
    }

    int m_examSeconds;
    QTemporaryDir m_dir;
    QProcess m_process;
    QNetworkAccessManager m_net;
};

QMap<int, int> savedAnswers(const OnlineExamCubit& c) {
    QMap<int, int> out;
    for (const exam::ExamQuestion& q : c.state().exam->questions)
        if (q.answer)
            out.insert(q.id, q.answer->selectedOption);
    return out;
}

} // namespace

class TstOnlineExamService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SnackBar::instance()->attachHost(); }

    // Answers fail with 500 and are cut off for a while; the student answers, changes an answer
    // and clears one. The service ends holding exactly the last choices, and the exam opened again
    // (the client closed and started) shows them with the service's remaining time.
    void answersSurviveFaultsAndTheExamResumes() {
        Service service(120);
        QVERIFY(service.start());
        const QString ref = service.examRef(2);
        QVERIFY(!ref.isEmpty());
        auto c = service.cubit(ref);
        QVERIFY(!runTask(c->init()).failure);
        QVERIFY(c->state().exam);
        const QList<exam::ExamQuestion> qs = c->state().exam->questions;
        QVERIFY(qs.size() >= 4);

        QVERIFY(service.fault(
            QJsonObject{{"path", answerPath}, {"kind", "status"}, {"status", 500}, {"count", 3}}));
        c->onQuestionAnswered(qs[0].id, 2);
        c->onQuestionAnswered(qs[1].id, 3);
        c->onQuestionAnswered(qs[0].id, 4); // changed while the first is still unsaved
        QVERIFY(QTest::qWaitFor([&] { return c->pendingAnswers() == 0; }, 15000));
        QVERIFY(service.fault(QJsonObject{{"path", answerPath}, {"kind", "drop"}, {"count", 2}}));
        c->onQuestionAnswered(qs[2].id, 1);
        c->onQuestionAnswered(qs[3].id, 2);
        c->onQuestionAnswered(qs[3].id, 2); // the same choice again: cleared
        QVERIFY(QTest::qWaitFor([&] { return c->pendingAnswers() == 0; }, 15000));
        const QMap<int, int> expected{{qs[0].id, 4}, {qs[1].id, 3}, {qs[2].id, 1}};
        QCOMPARE(savedAnswers(*c), expected);
        const int remainingBefore = c->state().examTiming->totalRemainingTime;
        c.reset(); // the client closes

        auto again = service.cubit(ref);
        QVERIFY(!runTask(again->init()).failure);
        QCOMPARE(savedAnswers(*again), expected); // what the service holds
        const int remaining = again->state().examTiming->totalRemainingTime;
        QVERIFY2(remaining > 0 && remaining <= remainingBefore, qPrintable(QString::number(remaining)));
        QCOMPARE(
            again->state().answersValue().value(QString::number(qs[2].id)).toMap().value("option").toInt(),
            1);
    }

    // Two booklets of 3 seconds each: a dropped remaining-time call at the countdown's zero keeps
    // the poll going, the service's move to the general booklet replaces the questions with one
    // notice, and the service's time-over ends the exam without any student action.
    void twoBookletsSwitchAndTimeOver() {
        Service service(3);
        QVERIFY(service.start());
        const QString ref = service.examRef(1);
        QVERIFY(!ref.isEmpty());
        QSignalSpy snacks(SnackBar::instance(), &SnackBar::shown);
        auto c = service.cubit(ref);
        c->setPollInterval(400);
        QVERIFY(!runTask(c->init()).failure);
        QCOMPARE(int(c->state().examTiming->questionMode), int(exam::QuestionMode::Special));
        const int firstQuestion = c->state().exam->questions.at(0).id;

        QVERIFY(service.fault(QJsonObject{{"path", timePath}, {"kind", "drop"}, {"count", 1}}));
        QVERIFY(!runTask(c->examTimerDone()).failure);
        QVERIFY(c->isPolling());

        QVERIFY(QTest::qWaitFor(
            [&] { return int(c->state().examTiming->questionMode) == int(exam::QuestionMode::General); },
            8000));
        QVERIFY(QTest::qWaitFor([&] { return c->state().exam->questions.at(0).id != firstQuestion; }, 5000));
        QVERIFY(c->state().isFirstQuestion);
        QVERIFY(QTest::qWaitFor([&] { return c->hasEnded(); }, 8000));
        QVERIFY(!c->isPolling());
        QVERIFY(c->state().showFinishDlog != 0);
        int notices = 0;
        for (const QList<QVariant>& s : snacks)
            notices += s.at(0).toString() == QStringLiteral("بخش دوم آزمون شما آغاز شد!");
        QCOMPARE(notices, 1);
    }
};

QTEST_GUILESS_MAIN(TstOnlineExamService)
#include "tst_online_exam_service.moc"
