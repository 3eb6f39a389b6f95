/*
 * Runs the development service inside the test process and checks it over loopback connections:
 * envelopes, sign-in, record shapes, planted faults, exams, payment, media and TLS. One shared
 * service, started in initTestCase, answers most slots, while slots that need other options start
 * one of their own. Requests mostly go through call(), which waits with the event loop running
 * because client and service share a thread, and signInAs() supplies the token for a student's
 * requests. The shared service keeps its state from slot to slot, so the order of the slots can
 * matter. The command line is tested on the built program, run as a separate process.
 */
#include "dev_service.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using namespace devservice;

namespace {

// What remains of one HTTP exchange after its reply is gone. Without an HTTP status, status is 0;
// when the body cannot be parsed, json is empty, and looking up a key in it gives an undefined
// value instead of an error.
struct Answer {
    int status = 0;
    // Qt sets this for 4xx and 5xx answers as well, so a value other than NoError does not by
    // itself mean that the connection broke.
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QJsonObject json; // empty when the body is not a JSON object
    // False for an empty body too, as fromJson() reports an error for it. A top-level array counts
    // as parsed although json is then empty.
    bool parsed = false;
};

// Checks an object against "Key:t,..." where t is i (integer), n (number), s (text), b (boolean),
// o (object), a (array); a trailing ? allows null or a missing key.
QString shapeError(const QJsonObject& o, const QString& keys) {
    // Stops at the first key that does not fit and names it; an empty result means that the whole
    // list fits. Keys outside the list are not looked at, so a record may hold more than is asked
    // for. With "Id:i,Title:s?" the object {"Id": 1} passes: Id is whole and the missing Title is
    // optional.
    for (const QString& part : keys.split(QLatin1Char(','))) {
        const QString key = part.section(QLatin1Char(':'), 0, 0);
        // The question mark is cut off before the letter is compared, so "s?" becomes "s" with
        // optional set. Optional excuses null and absence, not a wrong type: a number under "s?"
        // is still reported.
        QString type = part.section(QLatin1Char(':'), 1);
        const bool optional = type.endsWith(QLatin1Char('?'));
        if (optional)
            type.chop(1);
        const QJsonValue v = o.value(key);
        // A missing key reads as undefined and a JSON null as null. Both are treated alike, so a
        // required key that holds null is reported as missing.
        if (v.isUndefined() || v.isNull()) {
            if (optional)
                continue;
            return key + QStringLiteral(" missing in ") +
                   QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
        }
        // Stays false when the letter matches no branch below, so a slip in a key list, such as an
        // unknown letter or a forgotten colon, makes the check fail instead of passing unseen.
        bool good = false;
        // JSON has a single number type, so an integer is a number without a fraction: 7 and 7.0
        // pass, 7.5 does not.
        if (type == QLatin1String("i"))
            good = v.isDouble() && v.toDouble() == std::floor(v.toDouble());
        else if (type == QLatin1String("n"))
            good = v.isDouble();
        else if (type == QLatin1String("s"))
            good = v.isString();
        else if (type == QLatin1String("b"))
            good = v.isBool();
        else if (type == QLatin1String("o"))
            good = v.isObject();
        else if (type == QLatin1String("a"))
            good = v.isArray();
        if (!good)
            return key + QStringLiteral(" is not of type ") + type;
    }
    return {};
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with initTestCase ahead of the
// others, and repeats a slot for each row of its _data partner. The helpers in the plain private
// part are not slots and so are not run as tests.
class TestDevService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void envelope_data();
    void envelope();
    void signIn_data();
    void signIn();
    void tokenRequired_data();
    void tokenRequired();
    void recordShapes_data();
    void recordShapes();
    void dashboardHasEveryKind();
    void updateManifest();
    void faults_data();
    void faults();
    void examCountsDownAndEnds();
    void twoBookletExamSwitches();
    void checkoutAndBank();
    void favoritesRoundTrip();
    void homeworkUpload();
    void vipVideoOnlyForVip_data();
    void vipVideoOnlyForVip();
    void requestLogKeepsSecretsOut();
    void stateOutlivesRestart();
    void latencyOption_data();
    void latencyOption();
    void latencyDelaysEveryAnswer();
    void commandLine();
    void https();
    void foreignHostRefused();
    void mediaRanges_data();
    void mediaRanges();

private:
    // A null service stands for the shared one. An empty token sends no Authorization header,
    // which is how a signed-out request is made.
    Answer call(const QByteArray& method, const QString& path, const QJsonObject& body = {},
                const QString& token = {}, DevService* service = nullptr);
    // Gives an empty string when a step fails, because the lookups then end in an undefined value.
    // A test that goes on with it makes its requests signed out.
    QString signInAs(const QString& mobile, DevService* service = nullptr);
    // Gives null when loading or listening fails.
    std::unique_ptr<DevService> startService(const ServiceOptions& options);

    QNetworkAccessManager m_net;
    // The directory is deleted together with this object. It is declared before m_service, so the
    // shared service, which has its log in here, is destroyed first.
    QTemporaryDir m_dir;
    std::unique_ptr<DevService> m_service;
    QString m_logPath;
};

// Brings a service up in two steps, load() and then listen() on loopback. Port 0 asks the system
// for a free port, so several services can run side by side; call() reads the chosen number from
// serverPorts().
std::unique_ptr<DevService> TestDevService::startService(const ServiceOptions& options) {
    auto service = std::make_unique<DevService>(options);
    QString error;
    if (!service->load(&error)) {
        // The caller sees nothing but a null pointer, so the reason is printed here.
        qWarning() << error;
        return nullptr;
    }
    // The result is the port in use; 0 means that listening failed.
    if (service->listen(QHostAddress::LocalHost, 0) == 0)
        return nullptr;
    return service;
}

// Starts the shared service with a log file, which requestLogKeepsSecretsOut() reads later. If a
// check in here fails, Qt Test runs none of the other slots, so they may take m_service for
// granted.
void TestDevService::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_logPath = m_dir.filePath(QStringLiteral("requests.jsonl"));
    ServiceOptions options;
    options.logPath = m_logPath;
    m_service = startService(options);
    QVERIFY(m_service);
}

// Sends one request, waits for its end and copies what the tests look at into an Answer. The
// service lives on this same thread, so the waiting has to keep the event loop turning; a blocking
// wait would keep the service from answering.
Answer TestDevService::call(const QByteArray& method, const QString& path, const QJsonObject& body,
                            const QString& token, DevService* service) {
    service = service ? service : m_service.get();
    // The path is put in last. It may hold percent escapes such as %8C, and another arg() after it
    // would take the %8 for a place marker.
    QNetworkRequest request(
        QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(service->serverPorts().value(0)).arg(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toLatin1());
    // An empty object sends no bytes at all rather than "{}". GET requests rely on this, and so
    // does the POST that finalizes an exam.
    const QByteArray data =
        body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
    QNetworkReply* reply = m_net.sendCustomRequest(request, method, data);
    QSignalSpy done(reply, &QNetworkReply::finished);
    // If the reply were already over, its signal would not come again and the wait would last the
    // full 15 seconds. When the time does run out, the Answer is filled from whatever has arrived,
    // and the caller's checks decide.
    if (!reply->isFinished())
        done.wait(15000);
    Answer a;
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.error = reply->error();
    a.body = reply->readAll();
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(a.body, &pe);
    a.parsed = pe.error == QJsonParseError::NoError;
    a.json = doc.object();
    // The Answer holds copies, so the reply may go as soon as the event loop gets to it.
    reply->deleteLater();
    return a;
}

// Signs in as a student would: asks for a code, then sends it back with the HashId from the first
// answer. The code itself is read from the service object through lastCode(). The number must
// already have an account, since AddForLogin refuses a new one, as signIn() checks.
QString TestDevService::signInAs(const QString& mobile, DevService* service) {
    service = service ? service : m_service.get();
    const Answer code = call("POST", QStringLiteral("/v1/Identities/ConfirmationCodes/AddForLogin"),
                             {{QStringLiteral("userName"), mobile}}, {}, service);
    const QString hash = code.json[QLatin1String("Value")][QLatin1String("HashId")].toString();
    const Answer login = call("POST", QStringLiteral("/v1/Identities/Account/LoginWithMobNo"),
                              {{QStringLiteral("HashId"), hash},
                               {QStringLiteral("ConfirmCode"), service->lastCode(mobile)},
                               {QStringLiteral("UserName"), mobile}},
                              {}, service);
    // The user record sits one level deeper than other values: the envelope's Value holds an
    // object whose own Value is the user.
    return login.json[QLatin1String("Value")][QLatin1String("Value")][QLatin1String("Token")].toString();
}

// Each row pairs a GET path with the status and the kind of value that must come back. Rejections
// have to arrive in an envelope as well, so their rows expect "none" for the value and a message
// in its place.
void TestDevService::envelope_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("valueType"); // array, object, or none for a rejection
    QTest::newRow("levels") << "/v1/Trainings/Levels" << 200 << "array";
    QTest::newRow("lessons") << "/v1/Trainings/Lessons/4" << 200 << "array";
    QTest::newRow("provinces") << "/v1/BasicDefinitions/Provinces" << 200 << "array";
    QTest::newRow("cities") << "/v1/BasicDefinitions/Cities/2" << 200 << "array";
    QTest::newRow("dashboard") << "/v1/Contents/AppContents/0" << 200 << "object";
    QTest::newRow("grade dashboard") << "/v1/Contents/AppContents/6" << 200 << "object";
    // The page size is far above the seed's 24 courses, so a single page has room for the whole
    // list.
    QTest::newRow("course list")
        << "/v1/Trainings/Courses?PageNumber=1&PageSize=100000&CourseCategoryTypeId=1" << 200 << "object";
    QTest::newRow("course section") << "/v1/Trainings/Courses/Section/1?CourseCategoryTypeId=1" << 200
                                    << "object";
    QTest::newRow("December questions section")
        << "/v1/Trainings/SampleQuestionGroups/Section/67" << 200 << "object";
    // The number right after the valid 67: a section is looked up, and an unknown one is not
    // answered with an empty page.
    QTest::newRow("unknown section") << "/v1/Trainings/SampleQuestionGroups/Section/68" << 404 << "none";
    // The search text is not ASCII, so it has to be percent-encoded in the address.
    QTest::newRow("search")
        << "/v1/Trainings/Search?SearchWith=Title&SearchValue=%D8%B1%DB%8C%D8%A7%D8%B6%DB%8C" << 200
        << "object";
    QTest::newRow("unknown path") << "/v1/Trainings/Nothing" << 404 << "none";
    QTest::newRow("unknown course") << "/v1/Trainings/Courses/999999" << 404 << "none";
    QTest::newRow("unknown grade") << "/v1/Contents/AppContents/99" << 404 << "none";
    // Input that cannot be read is a 400, in contrast to the 404 for a well-formed number that
    // leads nowhere.
    QTest::newRow("bad number in query") << "/v1/Trainings/Courses?LevelId=abc" << 400 << "none";
}

void TestDevService::envelope() {
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, valueType);
    const Answer a = call("GET", path);
    QCOMPARE(a.status, status);
    // The type is checked first, because a missing IsSuccess would read as false and so agree with
    // the rows that expect a rejection.
    QVERIFY2(a.json.value(QLatin1String("IsSuccess")).isBool(), a.body.constData());
    QCOMPARE(a.json[QLatin1String("IsSuccess")].toBool(), status == 200);
    // An array must have entries too, as an empty list would pass on its type alone. An object is
    // checked by type here; recordShapes() looks into the keys.
    if (valueType == QLatin1String("array"))
        QVERIFY(a.json[QLatin1String("Value")].isArray() &&
                !a.json[QLatin1String("Value")].toArray().isEmpty());
    else if (valueType == QLatin1String("object"))
        QVERIFY(a.json[QLatin1String("Value")].isObject());
    else
        QVERIFY(!a.json[QLatin1String("Message")].toString().isEmpty());
}

// The two flags give four combinations, and each row uses a number of its own, so that a code or a
// new account from one row has no effect on the next. The numbers marked as not known must have no
// account when their row begins.
void TestDevService::signIn_data() {
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("rightCode");
    QTest::newRow("known number") << "09120000001" << true << true;
    QTest::newRow("known number, wrong code") << "09120000002" << true << false;
    QTest::newRow("new number registers") << "09351234567" << false << true;
    QTest::newRow("new number, wrong code") << "09351234568" << false << false;
}

// Asks for a login code, which a new number is refused, and turns to registration in that case.
// Both ways then confirm with the code that was sent or with a wrong one. Rows with a wrong code
// end at the refusal; the others go on to use the token and to try the code a second time.
void TestDevService::signIn() {
    QFETCH(QString, mobile);
    QFETCH(bool, known);
    QFETCH(bool, rightCode);

    const Answer login = call("POST", QStringLiteral("/v1/Identities/ConfirmationCodes/AddForLogin"),
                              {{QStringLiteral("userName"), mobile}});
    QCOMPARE(login.json[QLatin1String("IsSuccess")].toBool(), known);
    // Holds the answer that carries the HashId: the login answer for a known number, replaced by
    // the registration answer for a new one.
    Answer code = login;
    if (!known) {
        code = call("POST", QStringLiteral("/v1/Identities/ConfirmationCodes/AddForRegister"),
                    {{QStringLiteral("userName"), mobile}});
        QCOMPARE(code.status, 200);
    }
    const QJsonObject value = code.json[QLatin1String("Value")].toObject();
    QVERIFY2(shapeError(value, QStringLiteral("RemainingTimeToExpire:i,HashId:s")).isEmpty(),
             code.body.constData());
    const QString sent = m_service->lastCode(mobile);
    // Also guards the access to the first character below, which needs a code that is not empty.
    QCOMPARE(sent.size(), 5);
    QString wrong = sent;
    // Picks a first digit that is sure to differ: 12345 becomes 22345, and 52345 becomes 12345.
    // The length and the HashId stay right, so the digit is what the refusal is about.
    wrong[0] = sent[0] == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
    const QString given = rightCode ? sent : wrong;

    Answer confirm;
    if (known) {
        confirm = call("POST", QStringLiteral("/v1/Identities/Account/LoginWithMobNo"),
                       {{QStringLiteral("HashId"), value[QLatin1String("HashId")]},
                        {QStringLiteral("ConfirmCode"), given},
                        {QStringLiteral("UserName"), mobile}});
    } else {
        // Confirms the code and creates the account in one request. The answer has the same form
        // as that of a login, so the checks further down serve both ways.
        confirm = call("POST", QStringLiteral("/v1/Identities/ConfirmationCodes/ConfirmAndAddUser"),
                       {{QStringLiteral("HashId"), value[QLatin1String("HashId")]},
                        {QStringLiteral("FirstName"), QStringLiteral("نگار")},
                        {QStringLiteral("LastName"), QStringLiteral("توکلی")},
                        {QStringLiteral("UserName"), mobile},
                        {QStringLiteral("Password"), QStringLiteral("x1")},
                        {QStringLiteral("RePassword"), QStringLiteral("x1")},
                        {QStringLiteral("ConfirmCode"), given},
                        {QStringLiteral("cityId"), 5},
                        {QStringLiteral("levelId"), 3},
                        {QStringLiteral("gender"), 0}});
    }
    QCOMPARE(confirm.json[QLatin1String("IsSuccess")].toBool(), rightCode);
    if (!rightCode) {
        QCOMPARE(confirm.status, 400);
        QVERIFY(!confirm.json[QLatin1String("Message")].toString().isEmpty());
        return;
    }
    // The user lies one level down, under the value's own "Value".
    const QJsonObject user = confirm.json[QLatin1String("Value")][QLatin1String("Value")].toObject();
    // A student who has just registered and one from the seed must both fit this list. The fields
    // with a question mark are the ones that may be null or left out.
    QVERIFY2(shapeError(user,
                        QStringLiteral(
                            "UserName:s,FirstName:s,LastName:s,HasAccessToVIP:b,Token:s,LevelId:i?,Gender:i?,"
                            "CityId:i?,ProvinceId:i?,LevelName:s?,PersonalPicPath:s?"))
                 .isEmpty(),
             confirm.body.constData());
    QCOMPARE(user[QLatin1String("UserName")].toString(), mobile);

    // Puts the token to use at once: the profile has to accept it and belong to the number that
    // signed in.
    const Answer profile = call("GET", QStringLiteral("/v1/Identities/StudentUserProfile"), {},
                                user[QLatin1String("Token")].toString());
    QCOMPARE(profile.status, 200);
    QCOMPARE(profile.json[QLatin1String("Value")][QLatin1String("UserName")].toString(), mobile);
    QVERIFY(!profile.json[QLatin1String("Value")].toObject().contains(QLatin1String("Token")));
    // A code is good for one sign-in only.
    const Answer again = call("POST", QStringLiteral("/v1/Identities/Account/LoginWithMobNo"),
                              {{QStringLiteral("HashId"), value[QLatin1String("HashId")]},
                               {QStringLiteral("ConfirmCode"), sent},
                               {QStringLiteral("UserName"), mobile}});
    // This second try goes to the login path even if the code came from registration, since by now
    // the number has an account.
    QCOMPARE(again.status, 400);
}

// Requests that need a signed-in student, taken from several groups of paths so that a check
// missing in one group shows up.
void TestDevService::tokenRequired_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::newRow("profile") << QByteArray("GET") << "/v1/Identities/StudentUserProfile";
    QTest::newRow("academy counts") << QByteArray("GET") << "/v1/Trainings/MyAcademyCount";
    QTest::newRow("my courses") << QByteArray("GET") << "/v1/Trainings/StudentCourses/1";
    QTest::newRow("favourite videos") << QByteArray("GET") << "/v1/Trainings/StudentTrainingVideoFavorites";
    QTest::newRow("transactions") << QByteArray("GET") << "/v1/Financials/Transactions/TransactionDetail";
    // The order is posted without a body, so a 401 also shows that the token is looked at before
    // the order's fields.
    QTest::newRow("checkout") << QByteArray("POST") << "/v1/Contents/Orders/Checkout";
    QTest::newRow("meeting videos") << QByteArray("GET")
                                    << "/v1/Trainings/CourseMeetingSections/CourseMeetingVideos/201";
    QTest::newRow("remaining time") << QByteArray("GET")
                                    << "/OnlineExams/StudentOnlineExams/GetRemainingTime?OnlineExamId=26012";
}

void TestDevService::tokenRequired() {
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    // Two kinds of stranger: one without an Authorization header, as call() leaves it out for an
    // empty token, and one with a token that no sign-in has given.
    for (const QString& token : {QString(), QStringLiteral("not-a-token")}) {
        const Answer a = call(method, path, {}, token);
        QCOMPARE(a.status, 401);
        // The default of true makes a missing IsSuccess fail the comparison; with a default of
        // false it would pass unnoticed.
        QCOMPARE(a.json[QLatin1String("IsSuccess")].toBool(true), false);
    }
}

// Each row names a path, the way down to one record in the answer, and the keys that this record
// must have in the notation of shapeError(). withToken decides whether the request is made by a
// signed-in student or signed out.
void TestDevService::recordShapes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>(
        "pointer"); // where the record sits in the envelope: "Value", "Value/Data/0", ...
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("withToken");
    QTest::newRow("level") << "/v1/Trainings/Levels"
                           << "Value/0"
                           << "Value:s,Text:s" << false;
    QTest::newRow("city") << "/v1/BasicDefinitions/Cities/1"
                          << "Value/0"
                          << "Value:s,Text:s" << false;
    QTest::newRow("course item")
        << "/v1/Trainings/Courses?CourseCategoryTypeId=1"
        << "Value/Data/0"
        << "Id:i,Name:s,LogoPicPath:s,BannerPicPath:s,DiscountPercent:n,DiscountPrice:i,IsVIPGift:b" << false;
    QTest::newRow("exam group item")
        << "/v1/Trainings/Courses?CourseCategoryTypeId=2"
        << "Value/Data/0"
        << "Id:i,Name:s,LevelName:s,LogoPicPath:s,BannerPicPath:s,DiscountPercent:n,DiscountPrice:i" << false;
    QTest::newRow("booklet group item") << "/v1/Trainings/BookletGroups"
                                        << "Value/Data/0"
                                        << "BookletGroupId:i,Title:s,LogoPicPath:s" << false;
    QTest::newRow("question group item")
        << "/v1/Trainings/SampleQuestionGroups"
        << "Value/Data/0"
        << "SampleQuestionGroupId:i,Title:s,LevelName:s,LogoPicPath:s" << false;
    QTest::newRow("video item")
        << "/v1/Trainings/TrainingVideos?IsVip=true"
        << "Value/Data/0"
        << "TrainingVideoId:i,Title:s,PosterLink:s,VideoLink:s,IsVIP:b,IsFavorite:b,ApplicationModal:o"
        << false;
    // Keys are compared letter by letter with what the service sends, so a spelling such as
    // SimilarCoures has to stay as it is; a tidied form would be reported as missing.
    QTest::newRow("course detail")
        << "/v1/Trainings/Courses/2"
        << "Value"
        << "StudentAccessToCourse:o,Id:i,Name:s,BannerPicPath:s,CourseTypeName:s,Price:i,DiscountPrice:i,"
           "DiscountPercent:n,TeacherFullName:s,CourseCategoryType:i,CourseMeetings:a,SimilarCoures:a,"
           "IsVIPGift:b,Capacity:i,CountCourseStudents:i,CourseDuration:i,LevelName:s,LessonName:s"
        << true;
    // The same path as in the row above, this time signed out and one level deeper, in the first
    // of the course's meetings.
    QTest::newRow("course meeting")
        << "/v1/Trainings/Courses/2"
        << "Value/CourseMeetings/0"
        << "Id:i,CourseId:i,Name:s,Price:i,DiscountPrice:i,DiscountPercent:n,StartDateTime:s,HasBooklet:b,"
           "HasExam:b,HasHomework:b,HasVideo:b,TeacherFullName:s"
        << false;
    // Course 26 is an exam group, so the entries under CourseMeetings are its exams, with an end
    // time and exam flags. NumberQuestions is expected as text here, unlike CourseDuration beside
    // it.
    QTest::newRow("sub-exam")
        << "/v1/Trainings/Courses/26"
        << "Value/CourseMeetings/0"
        << "Id:i,CourseId:i,Name:s,Price:i,DiscountPrice:i,DiscountPercent:n,StartDateTime:s,EndDateTime:s,"
           "TeacherFullName:s,CourseDuration:i,NumberQuestions:s,OnlineExamId:i,HasNegativePoint:b,"
           "IsShowQuestionAnswer:b,CanUserAccessRes:b,CanUserJoinExam:b,IsEnableSpecializedGeneralQuestions:b"
        << true;
    QTest::newRow("exam detail") << "/v1/Trainings/Courses/26"
                                 << "Value"
                                 << "CourseTypeId:i,StudentAccessToCourse:o,SimilarCoures:a" << false;
    QTest::newRow("booklet") << "/v1/Trainings/BookletGroups/1"
                             << "Value/Booklets/0"
                             << "BookletId:i,Title:s,Description:s,FilePath:s,IsFavorite:b,IsVip:b,"
                                "IsDownloadable:b,BookletGroupId:i,"
                                "BookletGroupName:s,LevelId:i,LevelName:s"
                             << true;
    QTest::newRow("question group detail")
        << "/v1/Trainings/SampleQuestionGroups/1"
        << "Value"
        << "SampleQuestionGroupId:i,LogoPicPath:s,BannerPicPath:s,Title:s,LevelName:s,"
           "SampleQuestions:a,SimilarSampleQuestionGroups:a"
        << false;
    QTest::newRow("video detail")
        << "/v1/Trainings/TrainingVideos/1"
        << "Value/TrainingVideoDetail"
        << "TrainingVideoId:i,Title:s,PosterLink:s,VideoLink:s,IsVIP:b,LevelName:s,IsFavorite:b" << true;
    QTest::newRow("section page") << "/v1/Trainings/TrainingVideos/Section/3"
                                  << "Value"
                                  << "Title:s,Data:a" << false;
    QTest::newRow("search item") << "/v1/Trainings/Search"
                                 << "Value/Courses/Data/0"
                                 << "Id:i,Title:s,LevelName:s,Type:i,IsVIP:b,Price:i" << false;
    QTest::newRow("academy counts")
        << "/v1/Trainings/MyAcademyCount"
        << "Value"
        << "CourseCount:i,BookletCount:i,HomeWorkCount:i,QuezCount:i,OnlineExamCount:i,OnlineClass:o" << true;
    QTest::newRow("meeting quiz")
        << "/v1/Trainings/CourseMeetingSections/CourseMeetingQuezs/201"
        << "Value/StudentOnlineExams/0"
        << "Name:s,StartDateTime:s,EndDateTime:s,IsFinalized:b,HasNegativePoint:b,OnlineExamId:i,Duration:i,"
           "OnlineExamQuestionCount:i,CanUserAccessRes:b,CanUserJoinExam:b"
        << true;
    QTest::newRow("homework") << "/v1/Trainings/Homeworks/201"
                              << "Value"
                              << "Id:i,Title:s,ExpiredDate:s,IsAnswered:b,CourseName:s,CousreMeetingName:s"
                              << true;
    // Transactions stands in the pointer twice because the list lies in an object of the same
    // name.
    QTest::newRow("transactions") << "/v1/Financials/Transactions/TransactionDetail"
                                  << "Value/Transactions/Transactions/0"
                                  << "RegDateTime:s,InvoiceNo:s,FinancialTransactionTypes:s,PreviousBalance:i"
                                  << true;
}

// Walks from the envelope down to one record: a step that reads as a number is an index into an
// array, other steps are keys. "Value/Data/0" ends at the first entry of Data within Value.
void TestDevService::recordShapes() {
    QFETCH(QString, path);
    QFETCH(QString, pointer);
    QFETCH(QString, keys);
    QFETCH(bool, withToken);
    const Answer a = call("GET", path, {}, withToken ? signInAs(QStringLiteral("09120000001")) : QString());
    QCOMPARE(a.status, 200);
    QJsonValue v = a.json;
    for (const QString& step : pointer.split(QLatin1Char('/'))) {
        bool isIndex = false;
        const int index = step.toInt(&isIndex);
        // A step that leads nowhere gives an undefined value and not an error, because toArray()
        // and toObject() return empty containers for other types. The check after the loop catches
        // this and prints the start of the body.
        v = isIndex ? v.toArray().at(index) : v.toObject().value(step);
    }
    QVERIFY2(v.isObject(),
             qPrintable(pointer + QStringLiteral(" in ") + QString::fromUtf8(a.body.left(300))));
    const QString error = shapeError(v.toObject(), keys);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Checks the fixed parts of the dashboard, then the items of its sections against the keys for
// their kind, and at the end that the full set of kinds has been met.
void TestDevService::dashboardHasEveryKind() {
    const Answer a = call("GET", QStringLiteral("/v1/Contents/AppContents/0"));
    const QJsonObject value = a.json[QLatin1String("Value")].toObject();
    QVERIFY(shapeError(value, QStringLiteral("Sections:a,FreeOnlineClass:o,ApplicationModal:o")).isEmpty());
    QVERIFY(shapeError(value[QLatin1String("ApplicationModal")].toObject(),
                       QStringLiteral("Id:i,Title:s,PicPath:s"))
                .isEmpty());
    QVERIFY(shapeError(value[QLatin1String("FreeOnlineClass")].toObject(),
                       QStringLiteral("ClassId:i,ParticipantsCount:i,ClassName:s"))
                .isEmpty());
    // The keys an item needs, by the TypeId of its section. Kinds 10 and 11 have no entry, so
    // their items are not looked at, though the last comparison still requires both kinds to
    // occur.
    const QHash<int, QString> itemKeys{
        {1, QStringLiteral("Id:i,Name:s,DiscountPercent:n,DiscountPrice:i,IsVIPGift:b")},
        {2, QStringLiteral("Id:i,Name:s,DiscountPercent:n,DiscountPrice:i")},
        {3, QStringLiteral("TrainingVideoId:i,Title:s,VideoLink:s,IsVIP:b,IsFavorite:b")},
        {4, QStringLiteral("SampleQuestionGroupId:i,Title:s")},
        {5, QStringLiteral("BookletGroupId:i,Title:s")},
        {6, QStringLiteral("StudentUserFullName:s,PersonalPicPath:s")},
        {7, QStringLiteral("Title:s,FirstPicPath:s,FirstLink:s")},
        {8, QStringLiteral("Id:i,Inx:i,Title:s,PichPath:s,Link:s")}};
    QSet<int> kinds;
    for (const QJsonValue& s : value[QLatin1String("Sections")].toArray()) {
        const QJsonObject section = s.toObject();
        QVERIFY(shapeError(section, QStringLiteral("Id:i,Type:s,TypeId:i,Title:s?")).isEmpty());
        const int type = section[QLatin1String("TypeId")].toInt();
        kinds.insert(type);
        if (itemKeys.contains(type)) {
            const QJsonArray items = section[QLatin1String("Items")].toArray();
            // Needed because the loop below would pass over an empty list without checking
            // anything.
            QVERIFY2(!items.isEmpty(), qPrintable(QString::number(type)));
            for (const QJsonValue& item : items) {
                const QString error = shapeError(item.toObject(), itemKeys[type]);
                QVERIFY2(error.isEmpty(), qPrintable(error));
            }
        }
    }
    // As a set, this ignores order and repetition: two sections of one kind are fine, while a kind
    // that is missing or not listed fails the test.
    QCOMPARE(kinds, (QSet<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11}));
}

// Reads the manifest and follows one of its links: the address must point back to this service,
// and the file behind it must be there.
void TestDevService::updateManifest() {
    const Answer a = call("GET", QStringLiteral("/apps/version.json"));
    QCOMPARE(a.status, 200);
    QVERIFY(shapeError(a.json, QStringLiteral("isForce:b,latestVersion:s,apkUrl:s,winUrl:s")).isEmpty());
    QVERIFY(!a.json.contains(QLatin1String("IsSuccess"))); // a plain manifest, not an envelope
    // Three parts divided by dots, as in 1.2.3.
    QCOMPARE(a.json[QLatin1String("latestVersion")].toString().split(QLatin1Char('.')).size(), 3);
    QVERIFY(a.json[QLatin1String("winUrl")].toString().startsWith(QStringLiteral("http://127.0.0.1:")));
    // call() puts its own host and port in front, so just the path of the address is handed over.
    QCOMPARE(call("GET", QUrl(a.json[QLatin1String("winUrl")].toString()).path()).status, 200);
}

// Each row holds a rule as the control path takes it and a word that tells faults() which effect
// to look for.
void TestDevService::faults_data() {
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<QString>("expect");
    const QString levels = QStringLiteral("/v1/Trainings/Levels");
    QTest::newRow("status with message")
        << QJsonObject{{QStringLiteral("path"), levels},
                       {QStringLiteral("kind"), QStringLiteral("status")},
                       {QStringLiteral("status"), 500},
                       {QStringLiteral("message"), QStringLiteral("خطای آزمایشی")}}
        << "status-message";
    QTest::newRow("status without message") << QJsonObject{{QStringLiteral("path"), levels},
                                                           {QStringLiteral("kind"), QStringLiteral("status")},
                                                           {QStringLiteral("status"), 503}}
                                            << "status-bare";
    // The rule's path ends in a star instead of naming the request exactly, so this row also
    // covers matching by pattern.
    QTest::newRow("malformed json") << QJsonObject{{QStringLiteral("path"),
                                                    QStringLiteral("/v1/Trainings/*")},
                                                   {QStringLiteral("kind"), QStringLiteral("malformed")}}
                                    << "malformed";
    QTest::newRow("missing key") << QJsonObject{{QStringLiteral("path"), levels},
                                                {QStringLiteral("kind"), QStringLiteral("missing-key")},
                                                {QStringLiteral("key"), QStringLiteral("Text")}}
                                 << "missing";
    QTest::newRow("dropped connection")
        << QJsonObject{{QStringLiteral("path"), levels}, {QStringLiteral("kind"), QStringLiteral("drop")}}
        << "drop";
    QTest::newRow("slow answer") << QJsonObject{{QStringLiteral("path"), levels},
                                                {QStringLiteral("kind"), QStringLiteral("slow")},
                                                {QStringLiteral("delayMs"), 400}}
                                 << "slow";
}

// Plants a rule, makes the request it is meant for and looks for the effect, then repeats the
// request to see that the rule is used up.
void TestDevService::faults() {
    QFETCH(QJsonObject, rule);
    QFETCH(QString, expect);
    // Limits the rule to a single answer; the second request below depends on that.
    rule.insert(QStringLiteral("count"), 1);
    const Answer added = call("POST", QStringLiteral("/__control/faults"), rule);
    QCOMPARE(added.status, 200);

    QElapsedTimer clock;
    clock.start();
    const Answer a = call("GET", QStringLiteral("/v1/Trainings/Levels"));
    if (expect == QLatin1String("status-message")) {
        QCOMPARE(a.status, 500);
        QCOMPARE(a.json[QLatin1String("Message")].toString(), QStringLiteral("خطای آزمایشی"));
    } else if (expect == QLatin1String("status-bare")) {
        QCOMPARE(a.status, 503);
        QCOMPARE(a.json[QLatin1String("IsSuccess")].toBool(true), false);
        // This rule gives no message, and the envelope must then lack the key rather than carry an
        // empty text.
        QVERIFY(!a.json.contains(QLatin1String("Message")));
    } else if (expect == QLatin1String("malformed")) {
        // The status says success while the body cannot be parsed, so the status alone would not
        // reveal this fault.
        QCOMPARE(a.status, 200);
        QVERIFY(!a.parsed);
    } else if (expect == QLatin1String("missing")) {
        // The list is still there and its record keeps the other key; the one named in the rule is
        // gone.
        const QJsonArray levels = a.json[QLatin1String("Value")].toArray();
        QVERIFY(!levels.isEmpty());
        QVERIFY(levels[0].toObject().contains(QLatin1String("Value")));
        QVERIFY(!levels[0].toObject().contains(QLatin1String("Text")));
    } else if (expect == QLatin1String("drop")) {
        // The connection ends without a usable answer: the reply reports an error and there is
        // nothing to parse.
        QVERIFY2(a.error != QNetworkReply::NoError, a.body.constData());
        QVERIFY(!a.parsed);
    } else if (expect == QLatin1String("slow")) {
        QCOMPARE(a.status, 200);
        // The rule asks for 400 ms; the bound of 350 leaves room for coarse timers.
        QVERIFY2(clock.elapsed() >= 350, qPrintable(QString::number(clock.elapsed())));
    }
    // The rule was for one answer; the next is sound again.
    const Answer next = call("GET", QStringLiteral("/v1/Trainings/Levels"));
    QCOMPARE(next.status, 200);
    QVERIFY(shapeError(next.json[QLatin1String("Value")].toArray().at(0).toObject(),
                       QStringLiteral("Value:s,Text:s"))
                .isEmpty());
    // The rules live in the shared service, so they are cleared before the next row or slot uses
    // it.
    QCOMPARE(call("DELETE", QStringLiteral("/__control/faults")).status, 200);
}

// Goes through one exam as a student would: get the link, read the questions, watch the clock,
// answer, take the answer back, finalize, fetch the report. The steps build on one another, and
// after finalizing neither the remaining time nor a new link may be had.
void TestDevService::examCountsDownAndEnds() {
    const QString token = signInAs(QStringLiteral("09120000001"));
    // The second exam of the student's exam group: a single booklet.
    const int examId = DemoData::subExamId(DemoData::meetingId(26, 2));
    const Answer link =
        call("POST", QStringLiteral("/v1/OnlineExams/StudentOnlineExamValidations/GetOnlineExamLink"),
             {{QStringLiteral("onlineExamId"), examId}}, token);
    QCOMPARE(link.status, 200);
    const QString address = link.json[QLatin1String("Value")].toString();
    QVERIFY2(address.contains(QLatin1String("RefId=")), qPrintable(address));
    // Takes the rest of the address after the first "RefId=", which is right as long as RefId is
    // the last parameter in it.
    const QString ref = address.section(QStringLiteral("RefId="), 1);

    // No token is sent here: the reference from the link is enough to open the questions.
    const Answer exam = call("GET", QStringLiteral("/OnlineExams/StudentOnlineExamQuestions/Read?Id=") + ref);
    QCOMPARE(exam.status, 200);
    const QJsonObject value = exam.json[QLatin1String("Value")].toObject();
    QVERIFY(shapeError(value, QStringLiteral("StudentOnlineExam:o,StudentOnlineExamQuestions:a,OnlineExamId:"
                                             "i,LoginedUsers:o,PdfQuestionPath:s"))
                .isEmpty());
    QVERIFY(shapeError(value[QLatin1String("LoginedUsers")].toObject(),
                       QStringLiteral("FirstName:s,LastName:s,UserName:s,Token:s"))
                .isEmpty());
    QVERIFY(shapeError(value[QLatin1String("StudentOnlineExam")].toObject(),
                       QStringLiteral("Name:s,StartDateTime:s,OnlineExamId:i,OnlineExamThemeId:i,Duration:i,"
                                      "LogoOnlineExam:s,IsFinalized:b,IsExpired:b"))
                .isEmpty());
    // If the list were empty, this would be an empty object, and the shape check below would
    // report its first key as missing.
    const QJsonObject question =
        value[QLatin1String("StudentOnlineExamQuestions")].toArray().at(0).toObject();
    QVERIFY(shapeError(question, QStringLiteral("Id:i,QuestionContext_WithoutTag:s,LessonId:i,LessonName:s,"
                                                "MultipleChoiceQuestionOptions:o,OnlineExamId:i"))
                .isEmpty());
    QVERIFY(shapeError(question[QLatin1String("MultipleChoiceQuestionOptions")].toObject(),
                       QStringLiteral(
                           "Id:i,Option1_WithoutTag:s,Option4_WithoutTag:s,IsTextOption1:b,IsTextOption4:b"))
                .isEmpty());

    const QString timePath =
        QStringLiteral("/OnlineExams/StudentOnlineExams/GetRemainingTime?OnlineExamId=%1").arg(examId);
    const Answer first = call("GET", timePath, {}, token);
    QCOMPARE(first.status, 200);
    const double t1 = first.json[QLatin1String("Value")][QLatin1String("TotalRemainingTime")].toDouble();
    QVERIFY(t1 > 0);
    // More than a whole second, so the time would be seen to fall even if it were counted in full
    // seconds.
    QTest::qWait(1200);
    const double t2 = call("GET", timePath, {}, token)
                          .json[QLatin1String("Value")][QLatin1String("TotalRemainingTime")]
                          .toDouble();
    QVERIFY2(t2 < t1, qPrintable(QStringLiteral("%1 then %2").arg(t1).arg(t2)));

    const int qid = question[QLatin1String("Id")].toInt();
    const QString answerPath = QStringLiteral("/OnlineExams/StudentMultipleChoiceAnswers/AddOrUpdate");
    // The same path stores an answer and takes it back: option 3 first, then -1 further down.
    QCOMPARE(call("POST", answerPath,
                  {{QStringLiteral("OnlineExamId"), examId},
                   {QStringLiteral("OnlineExamQuestionId"), qid},
                   {QStringLiteral("SelectedOption"), 3}},
                  token)
                 .status,
             200);
    // Reads the questions again instead of relying on the status: the chosen option has to come
    // back with its question.
    const Answer reread =
        call("GET", QStringLiteral("/OnlineExams/StudentOnlineExamQuestions/Read?Id=") + ref);
    QCOMPARE(reread
                 .json[QLatin1String("Value")][QLatin1String("StudentOnlineExamQuestions")][0]
                      [QLatin1String("MultipeChoiceAnswer")][QLatin1String("SelectedOption")]
                 .toInt(),
             3);
    // -1 withdraws the choice and is not stored as an option.
    QCOMPARE(call("POST", answerPath,
                  {{QStringLiteral("OnlineExamId"), examId},
                   {QStringLiteral("OnlineExamQuestionId"), qid},
                   {QStringLiteral("SelectedOption"), -1}},
                  token)
                 .status,
             200);
    // isNull() is false for a missing key, so the question has to keep the key and hold a null in
    // it.
    QVERIFY(call("GET", QStringLiteral("/OnlineExams/StudentOnlineExamQuestions/Read?Id=") + ref)
                .json[QLatin1String("Value")][QLatin1String("StudentOnlineExamQuestions")][0]
                     [QLatin1String("MultipeChoiceAnswer")]
                .isNull());

    // The id travels in the query, so this POST has no body.
    QCOMPARE(call("POST",
                  QStringLiteral("/OnlineExams/StudentOnlineExams/Finalize?OnlineExamId=%1").arg(examId), {},
                  token)
                 .status,
             200);
    const Answer over = call("GET", timePath, {}, token);
    QCOMPARE(over.status, 400);
    // The same text as for an exam whose time has run out in twoBookletExamSwitches(): to the
    // client, both ends look alike.
    QCOMPARE(over.json[QLatin1String("Message")].toString(), QStringLiteral("زمان آزمون به پایان رسیده است"));
    // Finalized: no second entry, and the report is ready.
    QCOMPARE(call("POST", QStringLiteral("/v1/OnlineExams/StudentOnlineExamValidations/GetOnlineExamLink"),
                  {{QStringLiteral("onlineExamId"), examId}}, token)
                 .status,
             400);
    const Answer report = call(
        "GET", QStringLiteral("/v1/OnlineExams/StudentOnlineExamResults/Report/%1").arg(examId), {}, token);
    QCOMPARE(report.status, 200);
    // A PDF file begins with these characters, which tells a real report from an envelope sent
    // with status 200.
    QVERIFY(report.body.startsWith("%PDF"));
}

// Follows an exam from its first booklet to the second and on to its end, with a service whose
// clock is shortened. Each request has to name that service; otherwise it would go to the shared
// one, where the exam's time is not cut short.
void TestDevService::twoBookletExamSwitches() {
    ServiceOptions options;
    // The time counts for each booklet, not for the whole exam: after 2.1 seconds the second one
    // is running, and after 4.2 seconds the exam is over.
    options.examSeconds = 2; // long enough for a busy machine to stay inside the first booklet
    auto fast = startService(options);
    QVERIFY(fast);
    const QString token = signInAs(QStringLiteral("09120000001"), fast.get());
    const int examId = DemoData::subExamId(DemoData::meetingId(26, 1));
    const QString address =
        call("POST", QStringLiteral("/v1/OnlineExams/StudentOnlineExamValidations/GetOnlineExamLink"),
             {{QStringLiteral("onlineExamId"), examId}}, token, fast.get())
            .json[QLatin1String("Value")]
            .toString();
    const QString readPath = QStringLiteral("/OnlineExams/StudentOnlineExamQuestions/Read?Id=") +
                             address.section(QStringLiteral("RefId="), 1);
    const QString timePath =
        QStringLiteral("/OnlineExams/StudentOnlineExams/GetRemainingTime?OnlineExamId=%1").arg(examId);

    // Collects the lessons of the questions served at this moment. The address stays the same
    // throughout, so a different result comes from the clock alone.
    auto lessons = [&] {
        QSet<QString> names;
        for (const QJsonValue& q :
             call("GET", readPath, {}, {}, fast.get())
                 .json[QLatin1String("Value")][QLatin1String("StudentOnlineExamQuestions")]
                 .toArray())
            names.insert(q[QLatin1String("LessonName")].toString());
        return names;
    };
    // Has to be read before the first booklet's time is up, since there is no way back to it
    // afterwards.
    const QSet<QString> special = lessons();
    const QJsonObject t1 =
        call("GET", timePath, {}, token, fast.get()).json[QLatin1String("Value")].toObject();
    QCOMPARE(t1[QLatin1String("FirstPriorityQuestionMode")].toInt(), 1);
    QCOMPARE(t1[QLatin1String("QuestionMode")].toInt(), 1);
    // Slightly longer than one booklet, so the clock is past the switch but well short of the end.
    QTest::qWait(2100);
    const QJsonObject t2 =
        call("GET", timePath, {}, token, fast.get()).json[QLatin1String("Value")].toObject();
    QCOMPARE(t2[QLatin1String("QuestionMode")].toInt(), 2);
    QCOMPARE(t2[QLatin1String("SpecializedQuestionRemainingTime")].toDouble(), 0.0);
    const QSet<QString> general = lessons();
    // Two empty sets would have no lesson in common either, so the comparison below needs both to
    // be filled.
    QVERIFY(!special.isEmpty() && !general.isEmpty());
    // No lesson is shared by the booklets, so the questions have changed along with the mode.
    QVERIFY(!special.intersects(general));
    QTest::qWait(2100);
    const Answer over = call("GET", timePath, {}, token, fast.get());
    QCOMPARE(over.status, 400);
    QCOMPARE(over.json[QLatin1String("Message")].toString(), QStringLiteral("زمان آزمون به پایان رسیده است"));
}

// Buys a course from order to ownership: refused orders first, then one without and one with a
// discount code, then the bank's page with a failed and a successful return. Ownership is checked
// after each return, because the failed one must not open the course.
void TestDevService::checkoutAndBank() {
    const QString token = signInAs(QStringLiteral("09120000002"));
    const int courseId = 7; // paid, not owned by the demo students
    // Places an order that names the two addresses to which the bank may send the student back. A
    // null code leaves the key out, which makes an order without a code different from one with a
    // wrong code.
    auto checkout = [&](const QJsonValue& code, const QString& success) {
        QJsonObject body{
            {QStringLiteral("academyProductId"), courseId},
            {QStringLiteral("academyProductTypeId"), 1},
            {QStringLiteral("bankSuccessRedirectUrl"), success},
            {QStringLiteral("bankErrorRedirectUrl"),
             QStringLiteral("nivaro:///academy?PaymentRes=false&ProductId=7&ProductType=1&Force=12")}};
        if (!code.isNull())
            body.insert(QStringLiteral("disCountCode"), code);
        return call("POST", QStringLiteral("/v1/Contents/Orders/Checkout"), body, token);
    };
    const QString appReturn = QStringLiteral("nivaro:///academy?PaymentRes=true&Force=11");
    // An unknown code refuses the order; it is not dropped in favour of the full price.
    QCOMPARE(checkout(QStringLiteral("WRONG"), appReturn).status, 400);
    // The bank step will redirect to this address later, so one outside the app's own scheme is
    // refused when the order is placed.
    QCOMPARE(checkout(QJsonValue(), QStringLiteral("https://example.invalid/steal")).status, 400);

    // Gives the undiscounted amount, against which the order with the code is measured.
    const Answer plain = checkout(QJsonValue(), appReturn);
    const Answer coded = checkout(QStringLiteral("NIVARO20"), appReturn);
    QCOMPARE(coded.status, 200);
    const QJsonObject detail = coded.json[QLatin1String("Value")].toObject();
    QVERIFY(shapeError(detail, QStringLiteral("PurchaseInfo:o,PaymentInfo:o,BankPaymentUrl:s,HashOrderId:s"))
                .isEmpty());
    QVERIFY(shapeError(detail[QLatin1String("PurchaseInfo")].toObject(),
                       QStringLiteral("AcademyProductName:s,LevelName:s,AcademyProductTypeName:s"))
                .isEmpty());
    const QJsonObject pay = detail[QLatin1String("PaymentInfo")].toObject();
    QVERIFY(
        shapeError(
            pay,
            QStringLiteral(
                "Price:i,PaymentAmount:i,PriceWithDiscount:i,TotalDiscountCodeAmount:i,DiscountPercent:n"))
            .isEmpty());
    QVERIFY(pay[QLatin1String("TotalDiscountCodeAmount")].toInt() > 0);
    // With 1000 to pay without the code and 200 taken off, the amount here must be 800.
    QCOMPARE(pay[QLatin1String("PaymentAmount")].toInt(),
             plain.json[QLatin1String("Value")][QLatin1String("PaymentInfo")][QLatin1String("PaymentAmount")]
                     .toInt() -
                 pay[QLatin1String("TotalDiscountCodeAmount")].toInt());

    const QString bankPath = QUrl(detail[QLatin1String("BankPaymentUrl")].toString()).path();
    const Answer bank = call("GET", bankPath);
    QCOMPARE(bank.status, 200);
    QVERIFY(bank.body.contains("result=success") && bank.body.contains("result=fail"));

    // Asks the service anew at each call, so the result is the ownership at that moment.
    auto owned = [&] {
        return call("GET", QStringLiteral("/v1/Trainings/Courses/%1").arg(courseId), {}, token)
            .json[QLatin1String("Value")][QLatin1String("StudentAccessToCourse")]
                 [QLatin1String("IsAccessToEntireCourse")]
            .toBool();
    };
    // The return address is the payment page's own with one part replaced: /pay/X becomes
    // /return/X?result=fail. QString(bankPath) makes a copy, as replace() works in place and
    // bankPath is const.
    QNetworkRequest back(
        QUrl(QStringLiteral("http://127.0.0.1:%1%2?result=fail")
                 .arg(m_service->serverPorts().value(0))
                 .arg(QString(bankPath).replace(QLatin1String("/pay/"), QLatin1String("/return/")))));
    // The redirect leads to the app's own scheme, which the network manager cannot load, so it
    // must not be followed; the test reads the Location header instead.
    back.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* failReply = m_net.get(back);
    QVERIFY(QSignalSpy(failReply, &QNetworkReply::finished).wait(5000));
    // The error address from the order has to come back unchanged, with its parameters.
    QCOMPARE(failReply->rawHeader("Location"),
             QByteArray("nivaro:///academy?PaymentRes=false&ProductId=7&ProductType=1&Force=12"));
    failReply->deleteLater();
    QVERIFY(!owned());

    // The same order is used again: a failed payment does not close it, and the student can still
    // pay.
    back.setUrl(
        QUrl(back.url().toString().replace(QLatin1String("result=fail"), QLatin1String("result=success"))));
    QNetworkReply* okReply = m_net.get(back);
    QVERIFY(QSignalSpy(okReply, &QNetworkReply::finished).wait(5000));
    QCOMPARE(okReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 302);
    QCOMPARE(okReply->rawHeader("Location"), appReturn.toUtf8());
    okReply->deleteLater();
    QVERIFY(owned());
    QCOMPARE(checkout(QJsonValue(), appReturn).status, 400); // already bought
}

// Adds a favourite, finds it in the list and in its group's page, and removes it again. The record
// must be absent at the start and is absent again after the removal, so the shared service is left
// as it was found.
void TestDevService::favoritesRoundTrip() {
    const QString token = signInAs(QStringLiteral("09120000002"));
    const QString path = QStringLiteral("/v1/Trainings/StudentSampleQuestionFavorites");
    const int id = DemoData::meetingId(3, 2);
    auto ids = [&] {
        QList<int> out;
        for (const QJsonValue& v :
             call("GET", path + QStringLiteral("?PageNumber=1&PageSize=100000&SearchWith=Title"), {}, token)
                 .json[QLatin1String("Value")][QLatin1String("Data")]
                 .toArray())
            out << v[QLatin1String("SampleQuestionId")].toInt();
        return out;
    };
    QVERIFY(!ids().contains(id));
    QCOMPARE(call("POST", path, {{QStringLiteral("SampleQuestionId"), id}}, token).status, 200);
    QVERIFY(ids().contains(id));
    // The group's page has to show the favourite too. The raw text is searched, so this relies on
    // JSON written without a space after the colon.
    QVERIFY(call("GET", QStringLiteral("/v1/Trainings/SampleQuestionGroups/3"), {}, token)
                .body.contains("\"IsFavorite\":true"));
    // The DELETE spells its key with a small first letter and the POST with a capital; these are
    // two different keys in JSON.
    QCOMPARE(call("DELETE", path, {{QStringLiteral("sampleQuestionId"), id}}, token).status, 200);
    QVERIFY(!ids().contains(id));
    // Removing what is no longer there is a bad request, whereas a record that does not exist at
    // all is not found, as the next line checks.
    QCOMPARE(call("DELETE", path, {{QStringLiteral("sampleQuestionId"), id}}, token).status, 400);
    QCOMPARE(call("POST", path, {{QStringLiteral("SampleQuestionId"), 999999}}, token).status, 404);
}

// Sends an answer file, downloads it again and compares the bytes. After that come the refusals: a
// value that carries no file, and a meeting that the student does not own.
void TestDevService::homeworkUpload() {
    const QString token = signInAs(QStringLiteral("09120000001"));
    const int homework = DemoData::meetingId(2, 1); // the student owns course 2
    const QByteArray file = "%PDF-1.4 answer";
    // The file travels within the JSON as a data URL, with its media type in front and the bytes
    // in Base64. The download below must give the plain bytes, so the service has to decode them.
    const Answer sent = call("POST", QStringLiteral("/v1/Trainings/Homeworks/AddAnswer"),
                             {{QStringLiteral("homeWorkId"), homework},
                              {QStringLiteral("filePath"), QStringLiteral("data:application/pdf;base64,") +
                                                               QString::fromLatin1(file.toBase64())}},
                             token);
    QCOMPARE(sent.status, 200);
    const QJsonObject hw = call("GET", QStringLiteral("/v1/Trainings/Homeworks/%1").arg(homework), {}, token)
                               .json[QLatin1String("Value")]
                               .toObject();
    QCOMPARE(hw[QLatin1String("IsAnswered")].toBool(), true);
    // Follows the link from the homework record instead of building one, as a client would have
    // to.
    const Answer stored = call("GET", QUrl(hw[QLatin1String("FilePathAnswered")].toString()).path());
    QCOMPARE(stored.body, file);
    // A bare file name has no contents that the service could store, so it has to be refused.
    QCOMPARE(call("POST", QStringLiteral("/v1/Trainings/Homeworks/AddAnswer"),
                  {{QStringLiteral("homeWorkId"), homework},
                   {QStringLiteral("filePath"), QStringLiteral("C:/answer.pdf")}},
                  token)
                 .status,
             400);
    // A meeting the student has not bought.
    QCOMPARE(
        call("GET", QStringLiteral("/v1/Trainings/Homeworks/%1").arg(DemoData::meetingId(5, 3)), {}, token)
            .status,
        403);
}

// The same video is asked for by three kinds of visitor, and just the last of them may play it.
void TestDevService::vipVideoOnlyForVip_data() {
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<bool>("playable");
    QTest::newRow("signed out") << QString() << false;
    QTest::newRow("student without VIP") << "09120000002" << false;
    QTest::newRow("VIP student") << "09120000001" << true;
}

// The record is given to all three visitors, but its link is empty for those without access. The
// test therefore compares whether the link is filled with what the row expects, and then looks at
// a free video for contrast.
void TestDevService::vipVideoOnlyForVip() {
    QFETCH(QString, mobile);
    QFETCH(bool, playable);
    const QString token = mobile.isEmpty() ? QString() : signInAs(mobile);
    const int vipVideo = 2; // every third video from the second on is VIP
    const QJsonObject detail =
        call("GET", QStringLiteral("/v1/Trainings/TrainingVideos/%1").arg(vipVideo), {}, token)
            .json[QLatin1String("Value")][QLatin1String("TrainingVideoDetail")]
            .toObject();
    QCOMPARE(detail[QLatin1String("IsVIP")].toBool(), true);
    // Checked before the text is read, because toString() would turn a null or missing link into
    // an empty string and hide the difference from a client that expects text.
    QVERIFY(detail[QLatin1String("VideoLink")].isString());
    QCOMPARE(!detail[QLatin1String("VideoLink")].toString().isEmpty(), playable);
    // A free video has to keep its link for all three visitors, the signed-out one included: VIP
    // status is what counts, not the sign-in.
    const QJsonObject free = call("GET", QStringLiteral("/v1/Trainings/TrainingVideos/1"), {}, token)
                                 .json[QLatin1String("Value")][QLatin1String("TrainingVideoDetail")]
                                 .toObject();
    QVERIFY(!free[QLatin1String("VideoLink")].toString().isEmpty());
}

// Makes a request with a token and then reads what the shared service has logged so far. This slot
// adds three requests, two for the sign-in and one for the counts; the slots before it bring the
// log above 10 lines.
void TestDevService::requestLogKeepsSecretsOut() {
    const QString token = signInAs(QStringLiteral("09120000001"));
    call("GET", QStringLiteral("/v1/Trainings/MyAcademyCount"), {}, token);
    QFile log(m_logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    QVERIFY(lines.size() > 10);
    // Shows that a request with a valid token did reach the log. Without it, the absence of the
    // token from the lines would prove nothing.
    bool sawCount = false;
    for (const QByteArray& line : lines) {
        // split() leaves an empty piece after a closing line break, and that is no record.
        if (line.isEmpty())
            continue;
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        // The shape has a list for the body's keys and a text for the token's standing, such as
        // "valid", but no field for the body's values.
        QVERIFY2(
            shapeError(o, QStringLiteral("time:s,method:s,path:s,query:o,bodyKeys:a,auth:s,status:i,ms:i"))
                .isEmpty(),
            line.constData());
        if (o[QLatin1String("path")].toString() == QLatin1String("/v1/Trainings/MyAcademyCount") &&
            o[QLatin1String("auth")] == QLatin1String("valid"))
            sawCount = true;
        QVERIFY(!line.contains(token.toLatin1()));
        // The quote at the end makes this match only where a text ends with the code. Without it,
        // the same five digits inside a longer number could fail the test by chance.
        QVERIFY(!line.contains(m_service->lastCode(QStringLiteral("09120000001")).toLatin1() + "\""));
    }
    QVERIFY(sawCount);
}

// Signs in and stores a favourite with one service, ends it, and starts another on the same state
// file: the token and the favourite must both still hold. A third service without the file serves
// as the contrast.
void TestDevService::stateOutlivesRestart() {
    ServiceOptions options;
    options.statePath = m_dir.filePath(QStringLiteral("state.json"));
    const QString mobile = QStringLiteral("09120000002");
    const QString favorites = QStringLiteral("/v1/Trainings/StudentTrainingVideoFavorites");
    // Declared outside the block because it has to outlive the first service.
    QString token;
    {
        // Destroyed at the end of this block, so what the second service knows can come only from
        // the file.
        auto first = startService(options);
        QVERIFY(first);
        token = signInAs(mobile, first.get());
        QVERIFY(!token.isEmpty());
        QCOMPARE(call("POST", favorites, {{QStringLiteral("TrainingVideoId"), 5}}, token, first.get()).status,
                 200);
    }
    QFile state(options.statePath);
    QVERIFY(state.open(QIODevice::ReadOnly));
    QVERIFY(!state.readAll().contains(token.toLatin1())); // only a digest of the token is kept
    // The mask keeps the read bits for the group and for others, and neither may be set. The
    // owner's bits are not looked at.
    QCOMPARE(state.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());

    // The same options, and with them the same state path, are what link this service to the
    // first.
    auto second = startService(options);
    QVERIFY(second);
    const Answer profile =
        call("GET", QStringLiteral("/v1/Identities/StudentUserProfile"), {}, token, second.get());
    QCOMPARE(profile.status, 200);
    QVERIFY(call("GET", favorites, {}, token, second.get()).body.contains("\"TrainingVideoId\":5"));
    // Without the state file the same token is unknown.
    auto fresh = startService(ServiceOptions());
    QCOMPARE(call("GET", QStringLiteral("/v1/Identities/StudentUserProfile"), {}, token, fresh.get()).status,
             401);
}

// An option is a wait in milliseconds, with a jitter after a colon if wanted. An ms of -1 marks
// text that must be refused, and the jitter column is then not used.
void TestDevService::latencyOption_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ms"); // -1: refused
    QTest::addColumn<int>("jitter");
    QTest::newRow("fixed") << "80" << 80 << 0;
    QTest::newRow("with jitter") << "80:40" << 80 << 40;
    // The jitter may exceed the wait. Taken plainly, 10 less 50 would be -40, so the draw has to
    // stop at 0.
    QTest::newRow("jitter beyond the wait") << "10:50" << 10 << 50;
    QTest::newRow("none") << "0" << 0 << 0;
    QTest::newRow("negative") << "-5" << -1 << 0;
    QTest::newRow("not a number") << "fast" << -1 << 0;
    QTest::newRow("empty jitter") << "80:" << -1 << 0;
    QTest::newRow("three parts") << "80:40:1" << -1 << 0;
    QTest::newRow("beyond a minute") << "60001" << -1 << 0;
}

void TestDevService::latencyOption() {
    QFETCH(QString, text);
    QFETCH(int, ms);
    QFETCH(int, jitter);
    QString error;
    const auto parsed = Latency::fromOption(text, &error);
    // A wait of 0 is a valid choice and must give a value; a refusal is an empty optional together
    // with a text that says why.
    QCOMPARE(parsed.has_value(), ms >= 0);
    if (!parsed) {
        QVERIFY(!error.isEmpty());
        return;
    }
    QCOMPARE(parsed->ms, ms);
    QCOMPARE(parsed->jitterMs, jitter);
    // Every drawn wait lies within the range and is never negative.
    for (int i = 0; i < 200; ++i) {
        // For "80:40" this allows 40 to 120, and for "10:50" it allows 0 to 60. The draws are
        // random, so many of them are needed to come near both ends.
        const int wait = parsed->draw();
        QVERIFY2(wait >= std::max(0, ms - jitter) && wait <= ms + jitter, qPrintable(QString::number(wait)));
    }
}

// API answers, pictures and dropped answers all wait; a client that gives up before its answer
// leaves the service sound.
void TestDevService::latencyDelaysEveryAnswer() {
    ServiceOptions options;
    // Applies to each answer of this service; the checks below accept 290 ms to leave room for
    // coarse timers.
    options.latency.ms = 300;
    auto service = startService(options);
    QVERIFY(service);
    // A JSON answer and a picture, so that the wait is shown for both kinds.
    for (const QString& path :
         {QStringLiteral("/v1/Trainings/Levels"), QStringLiteral("/media/banner_0.jpg")}) {
        QElapsedTimer clock;
        clock.start();
        const Answer a = call("GET", path, {}, {}, service.get());
        QCOMPARE(a.status, 200);
        QVERIFY2(clock.elapsed() >= 290,
                 qPrintable(path + QLatin1Char(' ') + QString::number(clock.elapsed())));
    }

    QCOMPARE(call("POST", QStringLiteral("/__control/faults"),
                  {{QStringLiteral("path"), QStringLiteral("/v1/Trainings/Levels")},
                   {QStringLiteral("kind"), QStringLiteral("drop")},
                   {QStringLiteral("count"), 1}},
                  {}, service.get())
                 .status,
             200);
    QElapsedTimer clock;
    clock.start();
    // The failure itself has to be late: a connection cut at once would miss the bound below.
    const Answer dropped = call("GET", QStringLiteral("/v1/Trainings/Levels"), {}, {}, service.get());
    QVERIFY(dropped.error != QNetworkReply::NoError);
    QVERIFY2(clock.elapsed() >= 290, qPrintable(QString::number(clock.elapsed())));

    // Pipelined requests on one connection are answered in the order asked, whatever each waits.
    ServiceOptions jittery;
    // Waits are drawn between 10 and 190 ms, so a later answer is often ready before an earlier
    // one, and that is what could upset the order.
    jittery.latency = {100, 90};
    auto spread = startService(jittery);
    QVERIFY(spread);
    // The draws of a single round might happen to rise in the order asked and prove nothing, so
    // the round is repeated.
    for (int round = 0; round < 6; ++round) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, spread->serverPorts().value(0));
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::ConnectedState, 5000);
        // The three requests leave in one write, before there is an answer to any. The one in the
        // middle asks for a picture, so the content types reveal the order of the answers.
        socket.write("GET /v1/Trainings/Levels HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
                     "GET /media/banner_0.jpg HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
                     "GET /v1/Trainings/Levels HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray answer;
        // readAll() gives only what has arrived since the last call, so the pieces are gathered.
        // The end is reached with three status lines and a closing brace; the count alone would be
        // met while the last JSON body is still on its way.
        QTRY_VERIFY_WITH_TIMEOUT(
            (answer += socket.readAll()).count("HTTP/1.1 200") == 3 && answer.endsWith("}"), 5000);
        const qsizetype json = answer.indexOf("application/json");
        const qsizetype jpeg = answer.indexOf("image/jpeg");
        const qsizetype lastJson = answer.lastIndexOf("application/json");
        // The headers must read JSON, picture, JSON: the picture's lies after the first JSON one
        // and before the last.
        QVERIFY2(json < jpeg && jpeg < lastJson, "answers out of order");
    }

    // Given up half-way: the connection is gone when the answer is due.
    QNetworkReply* abandoned = m_net.get(QNetworkRequest(
        QUrl(QStringLiteral("http://127.0.0.1:%1/media/banner_1.jpg").arg(service->serverPorts().value(0)))));
    // The request has time to reach the service while its answer, due after 300 ms, is still held
    // back. The 400 ms after the abort then go past the moment at which that answer falls due.
    QTest::qWait(100);
    abandoned->abort();
    abandoned->deleteLater();
    QTest::qWait(400);
    // Asks for the picture that was given up, now to the end.
    QCOMPARE(call("GET", QStringLiteral("/media/banner_1.jpg"), {}, {}, service.get()).status, 200);
}

// Runs the built program. Two bad command lines must end with exit code 2 and name the cause on
// standard error; a good one must tell its port, serve the enlarged seed and stop when asked to.
void TestDevService::commandLine() {
    QProcess refused;
    // The host given here stands for all network interfaces. The program must refuse it and end by
    // itself, so waitForFinished() is part of the check.
    refused.start(QStringLiteral(DEVSERVICE_BIN), {QStringLiteral("--host"), QStringLiteral("0.0.0.0"),
                                                   QStringLiteral("--port"), QStringLiteral("0")});
    QVERIFY(refused.waitForFinished(10000));
    QCOMPARE(refused.exitCode(), 2);
    QVERIFY(refused.readAllStandardError().contains("loopback"));
    QProcess badLatency;
    badLatency.start(QStringLiteral(DEVSERVICE_BIN), {QStringLiteral("--latency"), QStringLiteral("80:x"),
                                                      QStringLiteral("--port"), QStringLiteral("0")});
    QVERIFY(badLatency.waitForFinished(10000));
    QCOMPARE(badLatency.exitCode(), 2);
    QVERIFY(badLatency.readAllStandardError().contains("--latency"));

    // The file does not exist in the temporary directory yet, so its appearance tells the test
    // that the program has chosen its port.
    const QString portFile = m_dir.filePath(QStringLiteral("port"));
    QProcess service;
    service.start(QStringLiteral(DEVSERVICE_BIN),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--port-file"), portFile,
                   QStringLiteral("--scale"), QStringLiteral("3"), QStringLiteral("--quiet")});
    QVERIFY(service.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(portFile), 10000);
    QFile f(portFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Text that is empty or not a number gives 0, which the next check turns down.
    const int port = f.readAll().trimmed().toInt();
    QVERIFY(port > 0);
    QByteArray out;
    // The output may come in pieces, so it is gathered until the line is complete. It has to name
    // the same port as the file, and it is expected in spite of --quiet.
    QTRY_VERIFY_WITH_TIMEOUT((out += service.readAllStandardOutput())
                                 .contains("listening on http://127.0.0.1:" + QByteArray::number(port)),
                             5000);
    QNetworkReply* reply = m_net.get(QNetworkRequest(
        QUrl(QStringLiteral("http://127.0.0.1:%1/v1/Trainings/Courses?CourseCategoryTypeId=1").arg(port))));
    QVERIFY(QSignalSpy(reply, &QNetworkReply::finished).wait(10000));
    const QJsonObject value =
        QJsonDocument::fromJson(reply->readAll()).object()[QLatin1String("Value")].toObject();
    QCOMPARE(value[QLatin1String("Data")].toArray().size(), 3 * 24); // the seed's 24 courses, tripled
    reply->deleteLater();
    // Asks the program to end and waits for it; a QProcess destroyed while its program still runs
    // would kill it.
    service.terminate();
    QVERIFY(service.waitForFinished(10000));
}

// Makes a short-lived certificate, starts a service with it and fetches the manifest over TLS. The
// link in the manifest has to follow suit and begin with https and the port in use.
void TestDevService::https() {
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        QSKIP("openssl is not installed (scripts/bootstrap installs it)");
    const QString cert = m_dir.filePath(QStringLiteral("cert.pem"));
    const QString key = m_dir.filePath(QStringLiteral("key.pem"));
    QProcess make;
    // The loopback address is entered as an alternative name, because the client compares the host
    // it asked for with the names in the certificate. -nodes leaves the key without a passphrase,
    // so it can be read below without giving one.
    make.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                         QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                         QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("1"),
                         QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                         QStringLiteral("subjectAltName=IP:127.0.0.1")});
    QVERIFY(make.waitForFinished(60000));
    QCOMPARE(make.exitCode(), 0);

    // startService() goes straight from load() to listen() and leaves no place for the
    // certificate, so the steps are done by hand here.
    auto service = std::make_unique<DevService>(ServiceOptions());
    QString error;
    QVERIFY(service->load(&error));
    const auto certificates = QSslCertificate::fromPath(cert);
    // An unreadable file gives an empty list, and first() below needs an entry.
    QCOMPARE(certificates.size(), 1);
    QFile keyFile(key);
    QVERIFY(keyFile.open(QIODevice::ReadOnly));
    // Comes before listen(), so that the port speaks TLS from its first connection. The key is
    // read as RSA, the kind requested from openssl above.
    service->sslSetup(certificates.first(), QSslKey(keyFile.readAll(), QSsl::Rsa));
    const quint16 port = service->listen(QHostAddress::LocalHost, 0);
    QVERIFY(port > 0);

    // The client trusts this throw-away certificate explicitly, as the tests' own setting does.
    QNetworkRequest request(QUrl(QStringLiteral("https://127.0.0.1:%1/apps/version.json").arg(port)));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // This certificate becomes the one authority accepted, and just for this request: tls is a
    // copy, so the default configuration stays as it is.
    tls.setCaCertificates({certificates.first()});
    request.setSslConfiguration(tls);
    QNetworkReply* reply = m_net.get(request);
    QVERIFY(QSignalSpy(reply, &QNetworkReply::finished).wait(15000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    const QJsonObject manifest = QJsonDocument::fromJson(reply->readAll()).object();
    QVERIFY(manifest[QLatin1String("winUrl")].toString().startsWith(
        QStringLiteral("https://127.0.0.1:%1/").arg(port)));
    reply->deleteLater();
}

// Uses a raw socket because the Host header has to differ from the address that is connected to.
// The foreign name must get 421, the status for a misdirected request. Both loopback names must
// pass, whether the port is left out or is another than the one in use.
void TestDevService::foreignHostRefused() {
    // The raw request names another host, as a page whose name was rebound to this machine would.
    for (const QByteArray& host :
         {QByteArray("evil.example:80"), QByteArray("127.0.0.1"), QByteArray("localhost:1")}) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_service->serverPorts().value(0));
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::ConnectedState, 5000);
        socket.write("GET /__control/faults HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
        QByteArray answer;
        // The service runs on this thread: wait with the event loop running, not blocking.
        QTRY_VERIFY_WITH_TIMEOUT((answer += socket.readAll()).contains("\r\n\r\n"), 5000);
        const bool foreign = host.startsWith("evil");
        QVERIFY2(answer.startsWith(foreign ? "HTTP/1.1 421" : "HTTP/1.1 200"), host + " answered " + answer);
    }
}

// The sample video is served in byte ranges, as a player asks for them when it seeks.
void TestDevService::mediaRanges_data() {
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("first"); // -1: no body; below -1: that many bytes from the end
    QTest::addColumn<qint64>("last");  // -1: the last byte
    // Without a Range header the whole file comes with status 200.
    QTest::newRow("none") << QByteArray() << 200 << qint64(0) << qint64(-1);
    QTest::newRow("closed") << QByteArray("bytes=10-19") << 206 << qint64(10) << qint64(19);
    QTest::newRow("open end") << QByteArray("bytes=100-") << 206 << qint64(100) << qint64(-1);
    // Asks for the final 16 bytes. The -16 is turned into an offset from the file's size in
    // mediaRanges().
    QTest::newRow("suffix") << QByteArray("bytes=-16") << 206 << qint64(-16) << qint64(-1);
    // An end beyond the file is cut back to the last byte and remains a partial answer. A start
    // beyond it, as in the next row, leaves nothing to send and is a 416.
    QTest::newRow("end past the file") << QByteArray("bytes=5-99999999") << 206 << qint64(5) << qint64(-1);
    QTest::newRow("start past the file") << QByteArray("bytes=99999999-") << 416 << qint64(-1) << qint64(-1);
    // A unit other than bytes is ignored, and the answer is the same as without the header.
    QTest::newRow("not bytes") << QByteArray("lines=1-2") << 200 << qint64(0) << qint64(-1);
}

// Fetches the whole file first and cuts the expected piece out of it, so the rows need to know
// neither its contents nor its size.
void TestDevService::mediaRanges() {
    QFETCH(QByteArray, range);
    QFETCH(int, status);
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    // Returns the reply itself, since the test needs its headers as well as its body.
    const auto get = [this](const QByteArray& rangeHeader) {
        QNetworkRequest request(QUrl(
            QStringLiteral("http://127.0.0.1:%1/media/sample.mp4").arg(m_service->serverPorts().value(0))));
        if (!rangeHeader.isEmpty())
            request.setRawHeader("Range", rangeHeader);
        QNetworkReply* reply = m_net.get(request);
        QSignalSpy done(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            done.wait(15000);
        // The reply is already marked for deletion, so it has to be read before the event loop
        // runs again, which the next request makes it do. For this reason the whole file is copied
        // before the row's own range is fetched.
        reply->deleteLater();
        return reply;
    };
    QNetworkReply* full = get({});
    const QByteArray whole = full->readAll();
    // The file has to reach well past the offsets used in the rows, such as 100 for the open end.
    QVERIFY(whole.size() > 200);
    QNetworkReply* reply = get(range);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    // Expected with each of the three statuses, so a client learns from a plain or refused answer
    // too that it may ask for ranges.
    QCOMPARE(reply->rawHeader("Accept-Ranges"), QByteArray("bytes"));
    const QByteArray body = reply->readAll();
    const QByteArray contentRange = reply->rawHeader("Content-Range");
    if (first == -1) {
        QVERIFY(body.isEmpty());
        // With no range to name, a star takes its place, and the size after it tells the client
        // where the file ends.
        QCOMPARE(contentRange, "bytes */" + QByteArray::number(whole.size()));
        return;
    }
    // Turns the row's marks into offsets, with both ends included. In a file of 1000 bytes the
    // suffix row gives 984 to 999, which is 16 bytes, and bytes=10-19 gives 19 - 10 + 1 = 10.
    const qint64 from = first < 0 ? whole.size() + first : first;
    const qint64 to = last < 0 ? whole.size() - 1 : last;
    QCOMPARE(body, whole.mid(from, to - from + 1));
    // Content-Range describes a part, so a full answer must not carry it; a client could otherwise
    // take the whole file for a piece.
    if (status == 206)
        QCOMPARE(contentRange, "bytes " + QByteArray::number(from) + '-' + QByteArray::number(to) + '/' +
                                   QByteArray::number(whole.size()));
    else
        QVERIFY(contentRange.isEmpty());
}

// Provides a QCoreApplication without a GUI, whose event loop drives both the service and the
// client. The .moc file is included because the class with Q_OBJECT is defined in this source
// file.
QTEST_GUILESS_MAIN(TestDevService)
#include "tst_devservice.moc"
