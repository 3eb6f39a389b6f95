/*
 * Checks how the business service's answer envelope is decoded, which addresses the client asks
 * for, and how the process-wide client behaves before, during and after its setup. Qt Test runs
 * the slots in the order they are declared, and that order matters: readBeforeInitFails needs the
 * state that initOnce ends for good. The first three tests work on plain values. initOnce starts
 * three local servers that each answer with their own name, so the value coming back tells which
 * base address a request used.
 */
#include "base/app_config.h"
#include "data_providers/business_ws/business_ws.h"
#include "local_http_server.h"
#include "task_runner.h"

#include <QJsonArray>
#include <QtTest>

using namespace nivaro;
using namespace nivaro::test;

// BusinessWS is process-wide and accepts one init, so this test runs as its own process.
class TestBusinessWS : public QObject {
    Q_OBJECT

private slots:
    void envelope_data();
    void envelope();
    void endpointTable();
    void readBeforeInitFails();
    void initOnce();
};

void TestBusinessWS::envelope_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("isSuccess");
    QTest::addColumn<QString>("message"); // "<absent>" when absent
    QTest::addColumn<QString>("failingKey");

    QTest::newRow("success, no Message")
        << QByteArray(R"({"IsSuccess":true,"Value":{"A":1}})") << true << true << "<absent>"
        << "";
    QTest::newRow("null Message") << QByteArray(R"({"IsSuccess":false,"Message":null})") << true << false
                                  << "<absent>"
                                  << "";
    // An empty text is still a message, so this row expects "" where the null row above expects
    // the absent marker.
    QTest::newRow("empty Message") << QByteArray(R"({"IsSuccess":false,"Message":""})") << true << false << ""
                                   << "";
    // In the failing rows fromMap throws before isSuccess and message are compared, so failingKey
    // is the column that counts.
    QTest::newRow("IsSuccess missing") << QByteArray(R"({"Message":"x"})") << false << false << ""
                                       << "IsSuccess";
    QTest::newRow("IsSuccess as text") << QByteArray(R"({"IsSuccess":"true"})") << false << false << ""
                                       << "IsSuccess";
    // Numbers are not converted to bool: 1 is refused just like the text "true".
    QTest::newRow("IsSuccess as number") << QByteArray(R"({"IsSuccess":1})") << false << false << ""
                                         << "IsSuccess";
    // IsSuccess is valid here, so the error has to name the second field.
    QTest::newRow("Message as number")
        << QByteArray(R"({"IsSuccess":true,"Message":3})") << false << false << ""
        << "Message";
}

void TestBusinessWS::envelope() {
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QFETCH(bool, isSuccess);
    QFETCH(QString, message);
    QFETCH(QString, failingKey);

    const QJsonObject map = QJsonDocument::fromJson(json).object();
    try {
        const BusinessResponse r = BusinessResponse::fromMap(map);
        QVERIFY2(ok, "decoded although it should fail");
        QCOMPARE(r.isSuccess, isSuccess);
        QCOMPARE(r.message.value_or("<absent>"), message);
        // Without a "Value" key the lookup gives an undefined JSON value, and the decoded value
        // must then be undefined too, not null.
        QCOMPARE(r.value, map.value("Value"));
    } catch (const DecodeError& e) {
        QVERIFY2(!ok, qPrintable(e.text()));
        QCOMPARE(e.key(), failingKey);
        QCOMPARE(e.record(), QStringLiteral("BusinessResponse"));
    }

    // "Value" is taken unchanged, lists included.
    const QJsonArray list{1, QJsonObject{{"Value", QJsonObject{{"Deep", true}}}}};
    // The list holds an object with a "Value" key of its own, which would be lost if the decoder
    // unwrapped more than the outer level.
    QCOMPARE(BusinessResponse::fromMap({{"IsSuccess", true}, {"Value", list}}).value, QJsonValue(list));
}

void TestBusinessWS::endpointTable() {
    // The site address ends in a slash, yet the addresses expected below have a single slash after
    // the host.
    const BusinessUrls urls(QStringLiteral("https://site.example/"));
    const QStringList all = urls.all();
    // The order of all() is part of what is checked: indexes 0 to 56 are relative paths and 57 to
    // 60 are absolute site addresses, 61 in total.
    QCOMPARE(all.size(), 61);
    for (int i = 0; i < 57; ++i)
        QVERIFY2(all.at(i).startsWith("/v1/"), qPrintable(all.at(i)));
    QCOMPARE(all.mid(57),
             (QStringList{"https://site.example/OnlineExams/StudentOnlineExamQuestions/Read",
                          "https://site.example/OnlineExams/StudentOnlineExams/GetRemainingTime",
                          "https://site.example/OnlineExams/StudentMultipleChoiceAnswers/AddOrUpdate",
                          "https://site.example/OnlineExams/StudentOnlineExams/Finalize"}));
    // Spellings of the service kept as they are.
    QCOMPARE(urls.studentCoursesHasHomWork, QStringLiteral("/v1/Trainings/StudentCourses/ReadHasHomWork"));
    QCOMPARE(urls.courseQuezs, QStringLiteral("/v1/OnlineExams/OnlineExams/QuezsByCourseId"));
    QCOMPARE(all.at(8), all.at(39)); // list and detail of courses share the path
    // Repeated paths stay in the list, so all() counts entries and not distinct addresses.
    QCOMPARE(all.count("/v1/Trainings/StudentBookletFavorites"), 3);
}

void TestBusinessWS::readBeforeInitFails() {
    QVERIFY(!BusinessWS::isInitialized());
    QVERIFY_THROWS_EXCEPTION(StateError, BusinessWS::client());
    QVERIFY_THROWS_EXCEPTION(StateError, BusinessWS::urls());
    QVERIFY_THROWS_EXCEPTION(StateError, BusinessWS::servers());
}

void TestBusinessWS::initOnce() {
    LocalHttpServer api;
    LocalHttpServer site;
    QVERIFY(api.start() && site.start());
    api.setFallback(CannedAnswer::envelope(true, "api"));
    site.setFallback(CannedAnswer::envelope(true, "site"));
    LocalHttpServer custom;
    QVERIFY(custom.start());
    custom.setFallback(CannedAnswer::envelope(true, "custom"));

    // The configuration is set before init, because the checks below expect servers().api and the
    // online-exam addresses to come from it.
    AppConfig config = AppConfig::defaults();
    config.baseUrl = api.baseUrl();
    config.siteUrl = site.baseUrl();
    AppConfig::setInstance(config);

    QList<DictionaryText> notices;
    int logOuts = 0;
    BusinessWS::init(
        custom.baseUrl().toString(), std::nullopt, [&](const DictionaryText& t) { notices << t; },
        [&] { ++logOuts; });
    QVERIFY(BusinessWS::isInitialized());
    // The custom address changes the client alone; servers() still reports the configured one.
    QCOMPARE(BusinessWS::servers().api, api.baseUrl().toString());
    QCOMPARE(BusinessWS::client().baseUrl(), custom.baseUrl().toString());
    QVERIFY(!BusinessWS::client().hasLogger()); // absent log status counts as off

    // The custom address moves the relative paths but not the online-exam addresses.
    auto& client = BusinessWS::client();
    QCOMPARE(runTask(client.get(BusinessWS::urls().levels)).value->value.toString(),
             QStringLiteral("custom"));
    QCOMPARE(runTask(client.get(BusinessWS::urls().onlineExamQuestions)).value->value.toString(),
             QStringLiteral("site"));
    QCOMPARE(site.lastRequest().path, QStringLiteral("/OnlineExams/StudentOnlineExamQuestions/Read"));
    // The custom address replaces the configured API for relative paths, so that server has seen
    // no request so far.
    QCOMPARE(api.requestCount(), 0);

    // The callbacks given to init are the client's.
    api.setFallback(CannedAnswer::raw(401, {}, {}));
    // The same client now points at the server that answers 401, so a relative path reaches it
    // without a second init.
    client.changeBaseUrl(api.baseUrl().toString());
    QVERIFY(!runTask(client.get(BusinessWS::urls().studentUserProfile)).value);
    QCOMPARE(logOuts, 1);
    // The log-out must have been counted by the time the task ends, while the notice is given time
    // to arrive.
    QTRY_COMPARE(notices.size(), 1);

    // The refused call asks for logging, so the missing logger below shows that it changed nothing
    // before throwing.
    QVERIFY_THROWS_EXCEPTION(StateError, BusinessWS::init(std::nullopt, true, {}, {}));
    QCOMPARE(&BusinessWS::client(), &client);
    QVERIFY(!BusinessWS::client().hasLogger());
}

QTEST_GUILESS_MAIN(TestBusinessWS)
#include "tst_business_ws.moc"
