/*
 * Checks how BusinessHttpClient builds its requests, reads the service's envelope and turns
 * failures into errors, notices, sign-outs and reports. A test creates a Harness, which starts a
 * local server and wires a client to it, sets canned answers, runs calls with runTask() and then
 * reads both sides: what the server recorded and what the client's callbacks collected. Failures
 * come back as a TransportError, while the matching notice can follow later; tests therefore poll
 * for an expected notice and wait a fixed time where none may come. Data tables cover headers,
 * paths and failures row by row, and some tests send file downloads through FileDownloads to show
 * the same handling there.
 */
#include "base/error_reporter.h"
#include "data_providers/business_ws/business_http_client.h"
#include "local_http_server.h"
#include "task_runner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace nivaro;
using namespace nivaro::test;
using namespace std::chrono_literals;

namespace {

// A client wired to one local server, recording what it tells the student.
struct Harness {
    // The server is started first because the client needs its address. A constructor cannot use
    // QVERIFY, so the outcome goes into started, which the tests check before anything else. The
    // callbacks capture this, so a Harness has to stay where it was created.
    explicit Harness(LocalHttpServer::Scheme scheme = LocalHttpServer::Scheme::Http) : server(scheme) {
        started = server.start();
        clock.start();
        client = std::make_unique<BusinessHttpClient>(
            false,
            [this](const DictionaryText& text) {
                // Text and time are appended together, so notices and noticeAt have matching
                // positions.
                notices << text;
                noticeAt << clock.elapsed();
            },
            [this] { logOutAt << clock.elapsed(); }, server.baseUrl().toString());
        // Generous, so that slow machines do not turn other failures into time-outs.
        client->setTimeouts(10s, 10s, 10s);
        // An HTTPS server presents its own certificate, which the client accepts only after it has
        // been given to it. The untrusted case in failureTable() takes it away again.
        if (scheme == LocalHttpServer::Scheme::Https)
            client->setTestCaCertificates({server.certificate()});
    }

    LocalHttpServer server;
    bool started = false;
    // Sign-outs and notices are timed by this one clock, so their times can be compared with each
    // other.
    QElapsedTimer clock;
    QList<DictionaryText> notices;
    QList<qint64> noticeAt;
    QList<qint64> logOutAt;
    // Declared last and therefore destroyed first: the lists that its callbacks write to and the
    // server it talks to still exist while the client goes away.
    std::unique_ptr<BusinessHttpClient> client;
};

// The reporter is shared by the whole process and holds reports of earlier tests too. A test notes
// the size of the list before it acts and passes it here to get just what was added since.
QStringList reportsSince(int from) {
    return ErrorReporter::instance().recentReports().mid(from);
}

// One sample of each kind of value the cleaning has to tell apart: empty text, two forms of null,
// 0, false, a number, text with characters that need escaping, and a nested map with an empty
// entry of its own.
QVariantMap sampleParams() {
    return QVariantMap{{QStringLiteral("Empty"), QString()},
                       {QStringLiteral("EmptyLiteral"), QStringLiteral("")},
                       {QStringLiteral("Null"), QVariant()},
                       {QStringLiteral("NullPtr"), QVariant::fromValue(nullptr)},
                       {QStringLiteral("Zero"), 0},
                       {QStringLiteral("False"), false},
                       {QStringLiteral("PageSize"), 100000},
                       {QStringLiteral("Text"), QStringLiteral("a&b=c d+e/ریاضی")},
                       {QStringLiteral("Nested"),
                        QVariantMap{{QStringLiteral("In"), QString()}, {QStringLiteral("Id"), 7}}}};
}

} // namespace

// How the server side behaves in a failure row: it answers with a status, nothing listens at the
// address, its certificate is not accepted, or it takes the request and stays silent.
enum class Scenario { Status, Refused, Untrusted, Hang };
// Makes the enum usable as a column of test data. The macro has to stand outside any namespace,
// which is why the enum does not sit with the helpers above.
Q_DECLARE_METATYPE(Scenario)

class TestBusinessHttpClient : public QObject {
    Q_OBJECT

private slots:
    void cleaning();
    void headers_data();
    void headers();
    void queryAndBody();
    void paths_data();
    void paths();
    void successEnvelope();
    void failureTable_data();
    void failureTable();
    void unauthorizedSignsOutBeforeNotice();
    void expiredSessionSaysSoOnce();
    void postReturnsRejectionEnvelope_data();
    void postReturnsRejectionEnvelope();
    void successWithoutBooleanIsSuccessFails_data();
    void successWithoutBooleanIsSuccessFails();
    void skipExceptionIsSilent_data();
    void skipExceptionIsSilent();
    void serverErrorsAreRecorded();
    void fileDownload();
    void downloadFailuresFollowTheClient_data();
    void downloadFailuresFollowTheClient();
    void trustedTestCertificate();
    void loggerChain();
    void loggerMasksSecrets();
    void changeBaseUrl();
};

// Query and body are cleaned by different rules. The query loses nulls and empty texts; the body
// loses only nulls and sends an empty text as JSON null. Both keep 0 and false, which are real
// values, and both reach into nested maps. Of the sample's nine entries, five remain in the query
// and seven in the body.
void TestBusinessHttpClient::cleaning() {
    const QVariantMap query = BusinessHttpClient::qpNullKiller(sampleParams());
    QCOMPARE(query.keys(), (QStringList{"False", "Nested", "PageSize", "Text", "Zero"}));
    // "In" was an empty text and is gone from the nested map, and "Id" stays.
    QCOMPARE(query.value("Nested").toMap(), (QVariantMap{{"Id", 7}}));

    const QVariantMap body = BusinessHttpClient::nullKiller(sampleParams());
    QCOMPARE(body.keys(),
             (QStringList{"Empty", "EmptyLiteral", "False", "Nested", "PageSize", "Text", "Zero"}));
    // The type is checked because a dropped value would also read as empty: the entry has to be
    // present and hold a null.
    QCOMPARE(body.value("Empty").metaType().id(), int(QMetaType::Nullptr));
    QCOMPARE(body.value("Nested").toMap().value("In").metaType().id(), int(QMetaType::Nullptr));

    QVERIFY(BusinessHttpClient::qpNullKiller({}).isEmpty());
    QVERIFY(BusinessHttpClient::nullKiller({}).isEmpty());
}

// The expected headers are ordered lists and not sets, since the test compares the order as well.
// The token comes after the common headers, and Content-Type follows for calls with a body, which
// here includes delete.
void TestBusinessHttpClient::headers_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<HttpHeaders>("expected");

    const HttpHeaders common{{"Accept-language", "fa"},
                             {"Accept", "application/json"},
                             {"content", "application/json"},
                             {"source", "app"},
                             {"platform", "windows"}};
    HttpHeaders withToken = common;
    withToken.emplaceBack("Authorization", "Bearer tok.en-1");
    HttpHeaders posted = withToken;
    posted.emplaceBack("Content-Type", "application/json");

    QTest::newRow("get without token") << "get" << QByteArray("GET") << common;
    QTest::newRow("get with token") << "getToken" << QByteArray("GET") << withToken;
    QTest::newRow("post") << "post" << QByteArray("POST") << posted;
    QTest::newRow("delete") << "delete" << QByteArray("DELETE") << posted;
    // A file call replaces the JSON types with the type of the file: "pdf" gives "application/pdf"
    // in both Accept and content-type. The lower-case names are part of the expectation.
    QTest::newRow("file") << "file" << QByteArray("GET") << HttpHeaders{{"Accept-language", "fa"},
                                                                        {"accept-ranges", "bytes"},
                                                                        {"Accept", "application/pdf"},
                                                                        {"content-type", "application/pdf"},
                                                                        {"source", "app"},
                                                                        {"platform", "windows"},
                                                                        {"Authorization", "Bearer tok.en-1"}};
    // The download service's request is the same file call.
    QTest::newRow("download") << "download" << QByteArray("GET")
                              << HttpHeaders{{"Accept-language", "fa"},
                                             {"accept-ranges", "bytes"},
                                             {"Accept", "application/pdf"},
                                             {"content-type", "application/pdf"},
                                             {"source", "app"},
                                             {"platform", "windows"},
                                             {"Authorization", "Bearer tok.en-1"}};
}

// Sends one request in the way the row names and compares what arrived. An unknown value of call
// would fall into the last branch, so a new way to call needs its own branch.
void TestBusinessHttpClient::headers() {
    QFETCH(QString, call);
    QFETCH(QByteArray, method);
    QFETCH(HttpHeaders, expected);

    Harness h;
    QVERIFY(h.started);
    // Every path gets a successful JSON envelope. That also suits the "file" row, because
    // getFile() returns the body's bytes as they are and does not look for a PDF in them.
    h.server.setFallback(CannedAnswer::envelope(true));
    const QString token = QStringLiteral("tok.en-1");
    bool ok = false;
    if (call == "get")
        ok = runTask(h.client->get("/x")).value.has_value();
    else if (call == "getToken")
        ok = runTask(h.client->get("/x", {}, token)).value.has_value();
    else if (call == "post")
        ok = runTask(h.client->post("/x", {}, token)).value.has_value();
    else if (call == "delete")
        ok = runTask(h.client->deleteRequest("/x", token, {})).value.has_value();
    else if (call == "file")
        ok = runTask(h.client->getFile("/x", token, "pdf", 3)).value.has_value();
    else {
        // The answer is no PDF, so nothing is saved; only the request matters here.
        QTemporaryDir dir;
        // The partial directory lies inside the temporary one, so what the download writes is
        // removed together with dir at the end of the block.
        FileDownloads downloads;
        downloads.setPartialDirectory(dir.filePath(QStringLiteral("partial")));
        DownloadRequest request = h.client->fileDownload("/x", token, "pdf", 3);
        request.fileName = QStringLiteral("x.pdf");
        request.directory = dir.path();
        // Here success means the expected failure: the answer is refused as content only after the
        // request went out with its headers.
        ok = failureAs<DownloadContentError>(runTask(downloads.fetch(std::move(request)))).has_value();
    }
    QVERIFY(ok);

    const RecordedRequest r = h.server.lastRequest();
    QCOMPARE(r.method, method);
    // Our headers in our order; the transport's own (Host, Connection, ...) may stand between.
    HttpHeaders ours;
    // Keeps the received headers whose names are in the expected list, with the same upper and
    // lower case, in the order of arrival. A header sent twice would appear twice and fail the
    // comparison, as would a different order.
    for (const auto& header : r.headers) {
        for (const auto& e : expected) {
            if (e.first == header.first)
                ours << header;
        }
    }
    QCOMPARE(ours, expected);
    // Even with a server used again and again, no cookie may be sent along.
    QVERIFY(!r.hasHeader("Cookie"));
}

// Sends the sample once as a query and once as a body, and reads it back on the server's side.
// Here the rules from cleaning() are seen in the actual request, together with the escaping.
void TestBusinessHttpClient::queryAndBody() {
    Harness h;
    QVERIFY(h.started);
    h.server.setFallback(CannedAnswer::envelope(true));

    HttpGetOptions get;
    get.queryParams = sampleParams();
    QVERIFY(runTask(h.client->get("/v1/Trainings/Courses", get)).value);
    const RecordedRequest g = h.server.lastRequest();
    QCOMPARE(g.path, QStringLiteral("/v1/Trainings/Courses"));
    QMap<QString, QString> q;
    // The items are read fully decoded, so the "&", "=", "+" and "/" in the text have to have been
    // escaped on the way; otherwise the value would be split or changed. The nested map becomes
    // the key "Nested[Id]" with the value 7.
    for (const auto& [key, value] : g.query().queryItems(QUrl::FullyDecoded))
        q.insert(key, value);
    QCOMPARE(q, (QMap<QString, QString>{{"Text", "a&b=c d+e/ریاضی"},
                                        {"Zero", "0"},
                                        {"False", "false"},
                                        {"PageSize", "100000"},
                                        {"Nested[Id]", "7"}}));

    HttpPostOptions post;
    post.data = sampleParams();
    // A post can carry a query beside its body, cleaned by the query's rule: "Drop" is empty and
    // vanishes, which leaves "Keep=1".
    post.queryParams = {{"Keep", 1}, {"Drop", ""}};
    QVERIFY(runTask(h.client->post("/v1/Contents/Orders/Checkout", post)).value);
    const RecordedRequest p = h.server.lastRequest();
    QCOMPARE(p.rawQuery, QStringLiteral("Keep=1"));
    const QJsonObject body = QJsonDocument::fromJson(p.body).object();
    QCOMPARE(body.keys(),
             (QStringList{"Empty", "EmptyLiteral", "False", "Nested", "PageSize", "Text", "Zero"}));
    QVERIFY(body.value("Empty").isNull());
    // Numbers and booleans must keep their JSON types in the body; as text, 100000 would fail both
    // of these checks.
    QCOMPARE(body.value("PageSize").toInteger(), 100000);
    QVERIFY(body.value("PageSize").isDouble());
    // The default handed to toBool() is true, so a missing entry or one that is not a boolean
    // gives true and fails. Only a real false passes.
    QCOMPARE(body.value("False").toBool(true), false);
    QCOMPARE(body.value("Text").toString(), QStringLiteral("a&b=c d+e/ریاضی"));
    QCOMPARE(body.value("Nested").toObject(), (QJsonObject{{"In", QJsonValue::Null}, {"Id", 7}}));

    QVERIFY(runTask(h.client->deleteRequest("/v1/Trainings/StudentBookletFavorites", "t", {{"BookletId", 4}}))
                .value);
    // The delete call has a body as well, written without spaces. The post after it has no data
    // and still sends an empty object, "{}", not an empty body.
    QCOMPARE(h.server.lastRequest().body, QByteArray(R"({"BookletId":4})"));
    QVERIFY(runTask(h.client->post("/p")).value);
    QCOMPARE(h.server.lastRequest().body, QByteArray("{}"));
}

// The param is appended to the path as a last segment, and an empty one adds nothing, not even a
// slash. Two words in the columns are placeholders that paths() replaces: "closed" for a port
// without a listener, and "absolute:" for the server's own address.
void TestBusinessHttpClient::paths_data() {
    QTest::addColumn<QString>("base"); // "" = the server itself
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVariant>("param");
    QTest::addColumn<QString>("expectedPath");

    QTest::newRow("param 12") << ""
                              << "/v1/Trainings/Courses" << QVariant(12) << "/v1/Trainings/Courses/12";
    // 9007199254740993 is 2^53 + 1, the first whole number that a double cannot hold. If the id
    // went through a double on its way, the path would end in ...992.
    QTest::newRow("large id") << ""
                              << "/v1/Trainings/Homeworks" << QVariant(qint64(9007199254740993))
                              << "/v1/Trainings/Homeworks/9007199254740993";
    QTest::newRow("no param") << ""
                              << "/v1/Trainings/Levels" << QVariant() << "/v1/Trainings/Levels";
    QTest::newRow("text param stays one segment")
        << ""
        << "/v1/Trainings/Courses" << QVariant("../a?b") << "/v1/Trainings/Courses/../a?b";
    // The base ends with a slash and the path begins with one, yet a single slash is expected
    // where they meet.
    QTest::newRow("base with prefix and slash")
        << "/api/"
        << "/v1/Trainings/Levels" << QVariant() << "/api/v1/Trainings/Levels";
    QTest::newRow("absolute address unchanged")
        << "closed"
        << "absolute:/OnlineExams/X/Read" << QVariant(5) << "/OnlineExams/X/Read/5";
}

void TestBusinessHttpClient::paths() {
    QFETCH(QString, base);
    QFETCH(QString, path);
    QFETCH(QVariant, param);
    QFETCH(QString, expectedPath);

    Harness h;
    QVERIFY(h.started);
    h.server.setFallback(CannedAnswer::envelope(true));
    // With the base pointing to a closed port, the request can only arrive if the absolute address
    // is used as it stands.
    if (base == "closed") // nothing listens there: the absolute address must not use it
        h.client->changeBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedLocalPort()));
    else if (!base.isEmpty())
        h.client->changeBaseUrl(h.server.baseUrl().toString() + base);
    // 9 is the length of "absolute:", so the path keeps its leading slash and the server's address
    // is put in front of it.
    if (path.startsWith("absolute:"))
        path = h.server.baseUrl().toString() + path.mid(9);

    HttpGetOptions options;
    options.param = param;
    QVERIFY(runTask(h.client->get(path, options)).value);
    // One call makes one request.
    QCOMPARE(h.server.requestCount(), 1);
    // The server decodes the path; a text param arrives as one escaped segment.
    const RecordedRequest r = h.server.lastRequest();
    QCOMPARE(r.path, expectedPath);
    // The "?" in "../a?b" has to stay part of the path. If it were not escaped, the server would
    // see "b" as a query.
    if (param.typeId() == QMetaType::QString)
        QVERIFY(r.rawQuery.isEmpty());
}

// An envelope needs no more than IsSuccess. The list's value comes through unchanged with its
// mixed types, while the bare one has neither a message nor a value, and neither answer leads to a
// notice.
void TestBusinessHttpClient::successEnvelope() {
    Harness h;
    QVERIFY(h.started);
    h.server.on("/list", CannedAnswer::envelope(true, QJsonArray{1, "two", QJsonObject{{"Three", 3}}}));
    h.server.on("/bare", CannedAnswer::json(200, QJsonObject{{"IsSuccess", true}}));

    const auto list = runTask(h.client->get("/list"));
    QVERIFY(list.value);
    QVERIFY(list.value->isSuccess);
    QVERIFY(!list.value->message);
    QCOMPARE(list.value->value, QJsonValue(QJsonArray{1, "two", QJsonObject{{"Three", 3}}}));

    const auto bare = runTask(h.client->get("/bare"));
    QVERIFY(bare.value);
    QVERIFY(!bare.value->message);
    QVERIFY(!bare.value->hasValue());
    QVERIFY(h.notices.isEmpty());
}

// An empty en column means the client stays silent and the caller has to speak. The column
// technical holds a piece of text that must be found in the error report, which is worded
// differently from the notice.
void TestBusinessHttpClient::failureTable_data() {
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("en");
    QTest::addColumn<QString>("fa");
    QTest::addColumn<QString>("technical");

    using K = TransportError::Kind;
    const QByteArray none;
    QTest::newRow("connection refused")
        << Scenario::Refused << 0 << none << int(K::ConnectionError) << "can't connect to network"
        << "عدم اتصال به شبکه"
        << "network Error! can't connect to network.";
    QTest::newRow("untrusted certificate")
        << Scenario::Untrusted << 0 << none << int(K::BadCertificate) << "https certificate error!"
        << "عدم امکان اتصال امن"
        << "https certificate error!";
    // The 400 in the report is the time limit in milliseconds that failureTable() sets for this
    // row, not an HTTP status.
    QTest::newRow("time-out") << Scenario::Hang << 0 << none << int(K::ReceiveTimeout)
                              << "connection timeout!"
                              << "سرویس پاسخگو نبود"
                              << "connection timeout! (400)ms";
    QTest::newRow("401") << Scenario::Status << 401 << none << int(K::BadResponse) << "Access Token Expired!"
                         << "کلید دسترسی شما منقضی شده است"
                         << "access token expired! (401)";
    QTest::newRow("403") << Scenario::Status << 403 << none << int(K::BadResponse) << "Access Denied!"
                         << "دسترسی مجاز نمی باشد"
                         << "access denied! (403)";
    QTest::newRow("404") << Scenario::Status << 404 << none << int(K::BadResponse) << "Not Found!"
                         << "یافت نشد!"
                         << "Not Found! (404)";
    // For status 500 the service's "boom" is not shown and a fixed text is used. For 400 in the
    // next rows the service's message is the notice, the same in both languages because it has no
    // translation.
    QTest::newRow("500 with a Message")
        << Scenario::Status << 500 << QByteArray(R"({"IsSuccess":false,"Message":"boom"})")
        << int(K::BadResponse) << "Internal Server Error!"
        << "مشکل داخلی در سرویس رخ داده"
        << "internal server error! (500)";
    QTest::newRow("502") << Scenario::Status << 502 << QByteArray("<html>gateway</html>")
                         << int(K::BadResponse) << "Bad Gateway"
                         << "502: سرویس در دسترس نمی باشد"
                         << "status 502";
    QTest::newRow("503") << Scenario::Status << 503 << none << int(K::BadResponse)
                         << "503: Server not Available"
                         << "503: سرور در دسترس نمی باشد"
                         << "status 503";
    QTest::newRow("400 with Message")
        << Scenario::Status << 400 << QByteArray(R"({"IsSuccess":false,"Message":"کد نامعتبر است"})")
        << int(K::BadResponse) << "کد نامعتبر است"
        << "کد نامعتبر است"
        << "Web-Service Error! Status: 400 - Msg:کد نامعتبر است";
    // These three rows have nothing to show: an empty message, no message, and a body that is no
    // envelope. Each must end without a notice and without a report from the exception handler.
    QTest::newRow("400 with empty Message")
        << Scenario::Status << 400 << QByteArray(R"({"IsSuccess":false,"Message":""})") << int(K::BadResponse)
        << ""
        << ""
        << "";
    QTest::newRow("400 without Message")
        << Scenario::Status << 400 << QByteArray(R"({"IsSuccess":false})") << int(K::BadResponse) << ""
        << ""
        << "";
    QTest::newRow("409 not an envelope")
        << Scenario::Status << 409 << QByteArray("conflict") << int(K::BadResponse) << ""
        << ""
        << "";
}

// Sets up the row's kind of failure, makes one call and checks three things: the error given to
// the caller, the notice with its report, and whether the student was signed out.
void TestBusinessHttpClient::failureTable() {
    QFETCH(Scenario, scenario);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, kind);
    QFETCH(QString, en);
    QFETCH(QString, fa);
    QFETCH(QString, technical);

    Harness h(scenario == Scenario::Untrusted ? LocalHttpServer::Scheme::Https
                                              : LocalHttpServer::Scheme::Http);
    QVERIFY(h.started);
    // The Harness has just made the client accept this server's certificate; the empty list takes
    // that back, so the secure connection fails.
    if (scenario == Scenario::Untrusted)
        h.client->setTestCaCertificates({});
    if (scenario == Scenario::Refused)
        h.client->changeBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedLocalPort()));
    CannedAnswer answer =
        CannedAnswer::raw(status, body, body.startsWith('{') ? "application/json" : "text/html");
    // The server then takes the request and does not answer, so the shortened time limits have to
    // end the call.
    answer.never = scenario == Scenario::Hang;
    if (scenario == Scenario::Hang)
        h.client->setTimeouts(400ms, 400ms, 400ms);
    h.server.setFallback(answer);
    const int reportsBefore = int(ErrorReporter::instance().recentReports().size());

    const auto result = runTask(h.client->get("/v1/Trainings/Levels"));
    QVERIFY(result.finished);
    QVERIFY(!result.value);
    const auto error = failureAs<TransportError>(result);
    QVERIFY(error);
    QCOMPARE(int(error->kind()), kind);
    // Without an answer there is no HTTP status, and the error carries 0. With one, the error also
    // keeps the body, so a caller can still read it.
    QCOMPARE(error->status(), scenario == Scenario::Status ? status : 0);
    if (scenario == Scenario::Status)
        QCOMPARE(error->body(), body);

    if (en.isEmpty()) {
        QTest::qWait(100); // nothing may follow, not even late
        QVERIFY(h.notices.isEmpty());
        QVERIFY(!reportsSince(reportsBefore).join('\n').contains("exceptionHandler"));
    } else {
        // The caller gets the error before the notice is given, so the notice and its report are
        // polled for.
        QTRY_COMPARE(h.notices.size(), 1);
        QCOMPARE(h.notices.first().en, en);
        QCOMPARE(h.notices.first().fa, fa);
        QTRY_VERIFY(reportsSince(reportsBefore).join('\n').contains(technical));
        QVERIFY(reportsSince(reportsBefore).join('\n').contains("BusinessHttpClient.exceptionHandler"));
    }
    // Of all the rows only 401 signs the student out, and it does so once.
    QCOMPARE(h.logOutAt.size(), status == 401 ? 1 : 0);
}

// Fixes the order of events after a 401: first the sign-out, then the failure in the caller's
// hands, and the notice last.
void TestBusinessHttpClient::unauthorizedSignsOutBeforeNotice() {
    Harness h;
    QVERIFY(h.started);
    h.server.setFallback(CannedAnswer::envelope(false, {}, "expired", 401));

    const auto result = runTask(h.client->get("/v1/Identities/StudentUserProfile", {}, "old"));
    const qint64 failedAt = h.clock.elapsed();
    QVERIFY(failureAs<TransportError>(result));
    QCOMPARE(h.logOutAt.size(), 1);
    QVERIFY(h.notices.isEmpty()); // the caller has the failure before the notice comes
    QTRY_COMPARE(h.notices.size(), 1);
    QCOMPARE(h.notices.first().en, QStringLiteral("Access Token Expired!"));
    // At least 45 ms have to lie between the two, so that the notice does not appear in the middle
    // of the sign-out.
    QVERIFY(h.noticeAt.first() - h.logOutAt.first() >= 45);
    QVERIFY(h.noticeAt.first() >= failedAt);
}

// A refused token signs out once and says so once: the session's other requests in flight, and
// pages that reload without a token right after the sign-out, are refused silently. A new
// token is a new session, whose own refusal is announced again.
void TestBusinessHttpClient::expiredSessionSaysSoOnce() {
    Harness h;
    QVERIFY(h.started);
    h.server.setFallback(CannedAnswer::envelope(false, {}, "expired", 401));

    // All three tasks belong to the same token, "old", and exist before the first one is run to
    // its end.
    auto a = h.client->get("/v1/Trainings/Courses/1", {}, "old");
    auto b = h.client->get("/v1/Trainings/Courses/2", {}, "old");
    auto c = h.client->post("/v1/Contents/Orders/Checkout", {}, "old");
    QVERIFY(failureAs<TransportError>(runTask(std::move(a))));
    QVERIFY(failureAs<TransportError>(runTask(std::move(b))));
    QVERIFY(runTask(std::move(c)).value); // a post returns the envelope
    for (int i = 0; i < 2; ++i)           // the pages reload as a guest
        QVERIFY(failureAs<TransportError>(runTask(h.client->get("/v1/Trainings/Courses/1"))));
    QTest::qWait(150); // longer than the notice's delay
    // Five refusals, three with the old token and two without any, add up to one sign-out and one
    // notice.
    QCOMPARE(h.logOutAt.size(), 1);
    QCOMPARE(h.notices.size(), 1);
    QCOMPARE(h.notices.first().fa, QStringLiteral("کلید دسترسی شما منقضی شده است"));

    // Signed in again: the new token's refusal is a new sign-out.
    QVERIFY(
        failureAs<TransportError>(runTask(h.client->get("/v1/Identities/StudentUserProfile", {}, "new"))));
    // The count goes from 1 to 2, because "new" is a different token from the one already
    // reported. The 404 after it adds the third notice although the session is still refused.
    QTRY_COMPARE(h.notices.size(), 2);
    QCOMPARE(h.logOutAt.size(), 2);
    // Other failures are not held back by an expired session.
    h.server.on("/gone", CannedAnswer::raw(404, {}, {}));
    QVERIFY(failureAs<TransportError>(runTask(h.client->get("/gone"))));
    QTRY_COMPARE(h.notices.size(), 3);
}

// With 401 and 404 the notice is the client's own text, even though the envelope has a message.
// Only the 400 row shows the service's words.
void TestBusinessHttpClient::postReturnsRejectionEnvelope_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("notice");
    QTest::newRow("400 with Message") << 400 << "شماره موبایل معتبر نیست";
    QTest::newRow("401 still signs out") << 401 << "Access Token Expired!";
    QTest::newRow("404") << 404 << "Not Found!";
}

// A rejected post differs from a rejected get: when the answer is an envelope, the caller receives
// it as a value and can read isSuccess, message and value from it. The notice and, for 401, the
// sign-out happen all the same.
void TestBusinessHttpClient::postReturnsRejectionEnvelope() {
    QFETCH(int, status);
    QFETCH(QString, notice);

    Harness h;
    QVERIFY(h.started);
    h.server.on(
        "/v1/Identities/ConfirmationCodes/AddForLogin",
        CannedAnswer::envelope(false, QJsonObject{{"Field", "MobNo"}}, "شماره موبایل معتبر نیست", status),
        "POST");

    const auto result = runTask(
        h.client->post("/v1/Identities/ConfirmationCodes/AddForLogin", {{"MobNo", "0912"}}, QString()));
    QVERIFY(result.value);
    QCOMPARE(result.value->isSuccess, false);
    QCOMPARE(result.value->message.value_or(QString()), QStringLiteral("شماره موبایل معتبر نیست"));
    QCOMPARE(result.value->value.toObject().value("Field").toString(), QStringLiteral("MobNo"));
    QTRY_COMPARE(h.notices.size(), 1);
    QCOMPARE(h.notices.first().en, notice);
    QCOMPARE(h.logOutAt.size(), status == 401 ? 1 : 0);

    // Without an envelope the post fails like any other call.
    h.server.on("/plain", CannedAnswer::raw(400, "bad", "text/plain"), "POST");
    const auto plain = runTask(h.client->post("/plain"));
    QVERIFY(!plain.value);
    QCOMPARE(failureAs<TransportError>(plain)->status(), 400);
}

// Bodies that arrive with status 200 but are not a valid envelope. IsSuccess has to be a real
// boolean, so the text "true" does not count, and Message has to be text when it is present.
void TestBusinessHttpClient::successWithoutBooleanIsSuccessFails_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("text true") << QByteArray(R"({"IsSuccess":"true","Value":1})");
    QTest::newRow("missing") << QByteArray(R"({"Value":1})");
    QTest::newRow("null") << QByteArray(R"({"IsSuccess":null})");
    QTest::newRow("array") << QByteArray("[true]");
    QTest::newRow("not json") << QByteArray("<html></html>");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("message not text") << QByteArray(R"({"IsSuccess":true,"Message":5})");
}

void TestBusinessHttpClient::successWithoutBooleanIsSuccessFails() {
    QFETCH(QByteArray, body);
    Harness h;
    QVERIFY(h.started);
    h.server.setFallback(CannedAnswer::raw(200, body, "application/json"));

    // Both kinds of call are tried, because post has its own way of returning envelopes and must
    // not pass on a broken one. The list is emptied in each round, so one notice per call is
    // expected.
    for (const bool viaPost : {false, true}) {
        h.notices.clear();
        const auto result = viaPost ? runTask(h.client->post("/x")) : runTask(h.client->get("/x"));
        QVERIFY(!result.value);
        const auto error = failureAs<TransportError>(result);
        QVERIFY(error);
        // The status was 200 and is kept in the error, so a caller cannot judge by the status
        // alone; the kind Unknown marks the failure.
        QCOMPARE(error->kind(), TransportError::Kind::Unknown);
        QCOMPARE(error->status(), 200);
        QVERIFY2(error->text().contains("BusinessResponse"), qPrintable(error->text()));
        QTRY_COMPARE(h.notices.size(), 1);
        QCOMPARE(h.notices.first().en, QStringLiteral("Connection Unknown Error!"));
        QCOMPARE(h.notices.first().fa, QStringLiteral("مشکل ناشناس در برقراری ارتباط با سرویس رخ داد"));
    }
}

void TestBusinessHttpClient::skipExceptionIsSilent_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("401") << 401;
    QTest::newRow("400 with Message") << 400;
    QTest::newRow("503") << 503;
}

// With skipException the caller still gets the error with its status, but there is no notice and,
// even for 401, no sign-out.
void TestBusinessHttpClient::skipExceptionIsSilent() {
    QFETCH(int, status);
    Harness h;
    QVERIFY(h.started);
    h.server.setFallback(CannedAnswer::envelope(false, {}, "no", status));

    HttpGetOptions options;
    options.accessToken = "t";
    options.skipException = true;
    const auto result = runTask(h.client->get("/OnlineExams/StudentOnlineExams/GetRemainingTime", options));
    const auto error = failureAs<TransportError>(result);
    QVERIFY(error);
    QCOMPARE(error->status(), status);
    QTest::qWait(120); // longer than the 401 delay
    QVERIFY(h.notices.isEmpty());
    QVERIFY(h.logOutAt.isEmpty());

    // The same answer without the flag is announced.
    const auto loud = runTask(h.client->get("/again", {}, "t"));
    QVERIFY(!loud.value);
    QTRY_COMPARE(h.notices.size(), 1);
}

// An answer of 500 or above leaves a report with the method, the full address and the status, here
// for a 504. It is written for silent calls too, so skipException affects the student's notice and
// not the record.
void TestBusinessHttpClient::serverErrorsAreRecorded() {
    Harness h;
    QVERIFY(h.started);
    h.server.on("/five", CannedAnswer::raw(504, "gw", "text/plain"));
    h.server.on("/four", CannedAnswer::raw(499, "x", "text/plain"));
    const int before = int(ErrorReporter::instance().recentReports().size());

    HttpGetOptions silent;
    silent.skipException = true; // recorded even when the student is not told
    QVERIFY(!runTask(h.client->get("/five", silent)).value);
    QVERIFY(!runTask(h.client->get("/four", silent)).value);
    const QString reports = reportsSince(before).join('\n');
    QVERIFY2(reports.contains("http: GET " + h.server.url("/five").toString() + " answered 504"),
             qPrintable(reports));
    QVERIFY(!reports.contains("499"));
}

void TestBusinessHttpClient::fileDownload() {
    Harness h;
    QVERIFY(h.started);
    // The sample contains a zero byte. Its length is therefore given explicitly, as sizeof minus 1
    // for the closing zero; taken as plain text it would end at the first zero byte, and a
    // truncated download could pass the comparison.
    static const char raw[] = "%PDF-1.4\n\x00\x01\xff binary";
    const QByteArray pdf(raw, sizeof raw - 1);
    h.server.on("/v1/OnlineExams/StudentOnlineExamResults/Report/7",
                CannedAnswer::raw(200, pdf, "application/pdf"));
    h.server.on("/v1/OnlineExams/MeetingEntranceCard/8",
                CannedAnswer::envelope(false, {}, "کارت ورود هنوز صادر نشده", 400));

    // The param is appended to the path as in other calls, so 7 leads to ".../Report/7". The bytes
    // come back unchanged, without any envelope being looked for.
    const auto file =
        runTask(h.client->getFile("/v1/OnlineExams/StudentOnlineExamResults/Report", "t", "pdf", 7));
    QVERIFY(file.value);
    QCOMPARE(*file.value, pdf);

    // A refused download still shows the service's message from its envelope.
    const auto refused = runTask(h.client->getFile("/v1/OnlineExams/MeetingEntranceCard", "t", "jpeg", 8));
    QCOMPARE(failureAs<TransportError>(refused)->status(), 400);
    QTRY_COMPARE(h.notices.size(), 1);
    QCOMPARE(h.notices.first().fa, QStringLiteral("کارت ورود هنوز صادر نشده"));
}

// Status 0 stands for a service that cannot be reached. The same envelope is used for the other
// rows, but only the 400 row shows its message.
void TestBusinessHttpClient::downloadFailuresFollowTheClient_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("logOuts");
    QTest::newRow("401 signs out") << 401 << QStringLiteral("کلید دسترسی شما منقضی شده است") << 1;
    QTest::newRow("404") << 404 << QStringLiteral("یافت نشد!") << 0;
    QTest::newRow("500") << 500 << QStringLiteral("مشکل داخلی در سرویس رخ داده") << 0;
    QTest::newRow("400 with the service's message") << 400 << QStringLiteral("کارنامه هنوز آماده نیست") << 0;
    QTest::newRow("no service") << 0 << QStringLiteral("عدم اتصال به شبکه") << 0;
}

// A download made through the download service fails as any request of the client does: the
// student hears the standard notice once, and a 401 signs the student out first.
void TestBusinessHttpClient::downloadFailuresFollowTheClient() {
    QFETCH(int, status);
    QFETCH(QString, notice);
    QFETCH(int, logOuts);
    Harness h;
    QVERIFY(h.started);
    // The address is replaced before the request is built from the client, so the download goes to
    // a port where no service is expected.
    if (status == 0)
        h.client->changeBaseUrl(QStringLiteral("http://127.0.0.1:1"));
    else
        h.server.setFallback(CannedAnswer::envelope(false, {}, "کارنامه هنوز آماده نیست", status));
    QTemporaryDir dir;
    FileDownloads downloads;
    downloads.setPartialDirectory(dir.filePath(QStringLiteral("partial")));
    DownloadRequest request =
        h.client->fileDownload("/v1/OnlineExams/StudentOnlineExamResults/Report", "t", "pdf", 7);
    request.fileName = QStringLiteral("report.pdf");
    request.directory = dir.filePath(QStringLiteral("Downloads"));
    const auto result = runTask(downloads.fetch(std::move(request)));
    // The error is of the same type as for the client's other calls, and not the
    // DownloadContentError that a delivered but unsuitable file causes.
    QVERIFY(failureAs<TransportError>(result));
    QTRY_COMPARE(h.notices.size(), 1);
    QCOMPARE(h.notices.first().fa, notice);
    QCOMPARE(h.logOutAt.size(), logOuts);
    // The first notice has arrived by now; the extra time lets a second one show itself before the
    // count is taken again.
    QTest::qWait(100);
    QCOMPARE(h.notices.size(), 1);
    // A failed download may or may not have created the target directory, but it must not leave a
    // file in it.
    QVERIFY(!QDir(dir.filePath(QStringLiteral("Downloads"))).exists() ||
            QDir(dir.filePath(QStringLiteral("Downloads"))).isEmpty());
}

// The counterpart of the untrusted row in failureTable(): with the certificate left as the Harness
// set it, a secure call gives its value and no notice.
void TestBusinessHttpClient::trustedTestCertificate() {
    Harness h(LocalHttpServer::Scheme::Https);
    QVERIFY(h.started);
    h.server.setFallback(CannedAnswer::envelope(true, 42));
    const auto result = runTask(h.client->get("/v1/Trainings/Levels"));
    QVERIFY(result.value);
    QCOMPARE(result.value->value.toInt(), 42);
    QVERIFY(h.notices.isEmpty());

    // localhost is named by the certificate too; a name it does not carry fails verification.
    h.client->changeBaseUrl(QStringLiteral("https://localhost:%1").arg(h.server.port()));
    QVERIFY(runTask(h.client->get("/a")).value);
}

// The position of the logger depends on how it came in. Given to the constructor it stands after
// "failedRequest"; switched on later it stands first. No request is sent here, so the address does
// not matter.
void TestBusinessHttpClient::loggerChain() {
    BusinessHttpClient off(false, {}, {}, "http://127.0.0.1:1");
    QCOMPARE(off.interceptorNames(), (QStringList{"failedRequest", "error", "response"}));
    BusinessHttpClient on(true, {}, {}, "http://127.0.0.1:1");
    QCOMPARE(on.interceptorNames(), (QStringList{"failedRequest", "logger", "error", "response"}));

    // Adding the logger and switching it on when it is already there must not put in a second one,
    // and removing it below when it is gone changes nothing.
    on.addLogger();
    on.changeLogger(true);
    QCOMPARE(on.interceptorNames().count("logger"), 1);
    on.changeLogger(false);
    QCOMPARE(on.interceptorNames(), (QStringList{"failedRequest", "error", "response"}));
    on.removeLogger();
    QCOMPARE(on.interceptorNames().size(), 3);
    off.changeLogger(true);
    QCOMPARE(off.interceptorNames(), (QStringList{"logger", "failedRequest", "error", "response"}));
}

namespace {
// A Qt message handler is a plain function and cannot capture a list, so the target is reached
// through this pointer. While it is null nothing is collected.
QStringList* capturedLog = nullptr;
// Keeps the messages of the category "nivaro.http" only. Other messages that arrive while this
// handler is installed are dropped and not passed on.
void captureHttpLog(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (capturedLog && qstrcmp(context.category, "nivaro.http") == 0)
        *capturedLog << message;
}
} // namespace

// Sends six calls with the logger on and searches everything it wrote. The values to hide stand in
// different places: the token in a header, the code and card number in request bodies, the issued
// token and the user's data in answers. The levels call is the ordinary one and has to remain
// readable.
void TestBusinessHttpClient::loggerMasksSecrets() {
    Harness h;
    QVERIFY(h.started);
    h.client->addLogger();
    const QString token = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.secret-token");
    h.server.on("/v1/Identities/Account/LoginWithMobNo",
                CannedAnswer::envelope(true, QJsonObject{{"Token", "issued-token-999"}}), "POST");
    h.server.on("/v1/Contents/Orders/Checkout", CannedAnswer::envelope(false, {}, "no credit", 400), "POST");
    h.server.on("/v1/Trainings/Homeworks/AddAnswer", CannedAnswer::envelope(true), "POST");
    h.server.on("/v1/Trainings/Levels", CannedAnswer::envelope(true, QJsonArray{"visible-level"}));
    h.server.on("/v1/Identities/StudentUserProfile/EditProfile", CannedAnswer::envelope(true), "POST");
    h.server.on(
        "/v1/Identities/StudentUserProfile",
        CannedAnswer::envelope(true, QJsonObject{{"User", QJsonObject{{"UserName", "09351112233"},
                                                                      {"NationalCode", "0099887766"}}}}));

    QStringList log;
    // The target is set before the handler is installed, so the first message already finds it.
    capturedLog = &log;
    const QtMessageHandler previous = qInstallMessageHandler(captureHttpLog);
    runTask(h.client->post("/v1/Identities/Account/LoginWithMobNo",
                           {{"MobNo", "09120000000"}, {"Code", "48213"}}, QString()));
    runTask(h.client->post("/v1/Contents/Orders/Checkout", {{"CardNo", "6037-9999"}}, token));
    runTask(h.client->post("/v1/Trainings/Homeworks/AddAnswer",
                           {{"filePath", "data:application/pdf;base64,QUJD"}}, token));
    runTask(h.client->get("/v1/Trainings/Levels", {{"LevelId", 3}}, token));
    runTask(h.client->post("/v1/Identities/StudentUserProfile/EditProfile",
                           {{"firstName", "Sara"}, {"nationalCode", "0011223344"}}, token));
    runTask(h.client->get("/v1/Identities/StudentUserProfile", {}, token));
    QTRY_VERIFY(!h.notices.isEmpty()); // the checkout's rejection has been handled
    // The earlier handler is put back before the checks, so their own output takes the normal way
    // again.
    qInstallMessageHandler(previous);
    capturedLog = nullptr;

    const QString all = log.join('\n');
    QVERIFY(log.size() >= 12); // six requests, six answers or failures
    // Beside the full token its second half is searched for, which would reveal a token that was
    // only partly masked. "no credit" is the message of the rejected checkout, so the body of a
    // failed call has to be hidden as well.
    for (const QString& secret :
         {token, QStringLiteral("secret-token"), QStringLiteral("issued-token-999"), QStringLiteral("48213"),
          QStringLiteral("09120000000"), QStringLiteral("6037-9999"), QStringLiteral("QUJD"),
          QStringLiteral("no credit"), QStringLiteral("0011223344"), QStringLiteral("0099887766"),
          QStringLiteral("09351112233")})
        QVERIFY2(!all.contains(secret), qPrintable(secret));
    // The header is still logged, with its value replaced. This also shows that the token is
    // absent because it was masked and not because headers were left out.
    QVERIFY(all.contains("Authorization: Bearer ********"));
    // Ordinary calls are written in full.
    QVERIFY(all.contains("visible-level"));
    // The address is written with its query, and the status is logged for the answers as well as
    // for the rejected checkout.
    QVERIFY(all.contains(h.server.url("/v1/Trainings/Levels").toString() + "?LevelId=3"));
    QVERIFY(all.contains("-> 200"));
    QVERIFY(all.contains("status: 400"));
}

void TestBusinessHttpClient::changeBaseUrl() {
    Harness h;
    QVERIFY(h.started);
    LocalHttpServer other;
    QVERIFY(other.start());
    h.server.setFallback(CannedAnswer::envelope(true));
    other.setFallback(CannedAnswer::envelope(true));

    // An empty address does not clear the base: the client keeps the server it was built with, and
    // the next request arrives there.
    h.client->changeBaseUrl(QString());
    QCOMPARE(h.client->baseUrl(), h.server.baseUrl().toString());
    QVERIFY(runTask(h.client->get("/a")).value);
    QCOMPARE(h.server.requestCount(), 1);

    h.client->changeBaseUrl(other.baseUrl().toString());
    QVERIFY(runTask(h.client->get("/b")).value);
    QCOMPARE(other.requestCount(), 1);
    // A full address goes where it says, although the base now points to the other server. The
    // first server's count rises from 1 to 2.
    QVERIFY(runTask(h.client->get(h.server.url("/c").toString())).value);
    QCOMPARE(h.server.requestCount(), 2);
}

QTEST_GUILESS_MAIN(TestBusinessHttpClient)
#include "tst_business_http_client.moc"
