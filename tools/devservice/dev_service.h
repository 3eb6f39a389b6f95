#pragma once

#include "demo_data.h"

#include <QAbstractHttpServer>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QMap>
#include <QSet>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;

namespace devservice {

// A failure to inject into matching answers, set by option or through the control endpoint.
struct FaultRule {
    enum class Kind { Status, Malformed, MissingKey, Slow, Drop, Cut };
    int id = 0;
    QString path = QStringLiteral("*"); // exact path, a prefix ending in "*", or "*"
    QString method;                     // empty: any
    Kind kind = Kind::Status;
    int status = 500;
    std::optional<QString> message;
    int delayMs = 3000;
    QString key = QStringLiteral("Id");
    int remaining = -1; // answers still to spoil; -1 forever

    bool matches(const QString& method, const QString& path) const;
    QJsonObject toJson() const;
    static std::optional<FaultRule> fromJson(const QJsonObject& o, QString* error);
    // "path=/v1/Trainings/Levels,kind=status,status=500,message=..." (the --fault option)
    static std::optional<FaultRule> fromOption(const QString& text, QString* error);
};

// How long every answer waits: `ms`, give or take up to `jitterMs` (uniformly, never below 0).
struct Latency {
    int ms = 0;
    int jitterMs = 0;

    bool isNone() const { return ms == 0 && jitterMs == 0; }
    // One answer's wait.
    int draw() const;
    // "MS" or "MS:JITTER" (the --latency option).
    static std::optional<Latency> fromOption(const QString& text, QString* error);
};

struct ServiceOptions {
    QString seedPath = QStringLiteral(":/devservice/seed.json");
    int scale = 1;
    // Each catalog item's picture gets an address of its own (?v=<id>), as a real catalog's would.
    bool distinctPictures = false;
    QString logPath;
    QString statePath;   // when set, students, sign-ins and purchases outlive a restart
    int examSeconds = 0; // when > 0, every exam booklet lasts this long (for tests)
    QString latestVersion;
    bool forceUpdate = false;
    bool quiet = false;
    bool verbose = false; // one console line per request
    QList<FaultRule> faults;
    // Every answer but the control calls waits this long, as over a real network.
    Latency latency;
};

class DevService : public QAbstractHttpServer {
    Q_OBJECT

public:
    explicit DevService(ServiceOptions options, QObject* parent = nullptr);
    ~DevService() override;

    bool load(QString* error);
    const DemoData& data() const { return m_data; }
    // The last one-time code sent to a mobile number (tests read it instead of the console).
    QString lastCode(const QString& mobile) const { return m_lastCodes.value(mobile); }

    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json; charset=utf-8";
        QList<QPair<QByteArray, QByteArray>> headers;
    };

    struct Request {
        QString method;
        QString path;
        QStringList segments;
        QUrlQuery query;
        QHash<QByteArray, QByteArray> headers; // lower-case names
        QByteArray body;
        QJsonObject json;
        QString base; // scheme://host:port as the client addressed us
        QString token;
        QString userMobile; // resolved from a valid token
        bool tokenInvalid = false;
        QHostAddress remote;
    };

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct User {
        QString mobile;
        QString firstName;
        QString lastName;
        std::optional<int> gender;
        int levelId = 0;
        int provinceId = 0;
        int cityId = 0;
        QString nationalCode;
        bool vip = false;
        QSet<int> courses;  // whole courses and exam groups
        QSet<int> meetings; // single meetings and single exams
        QSet<int> favBooklets, favQuestions, favVideos;
        QHash<int, QString> homeworkAnswers; // homework id -> answer address
        QJsonArray transactions;
        int balance = 0;
    };
    struct Otp {
        QString mobile;
        QString code;
        QDateTime expires;
        bool forRegister = false;
        int attempts = 0;
    };
    struct Order {
        QString mobile;
        int productType = 0;
        int productId = 0;
        QString productName;
        int amount = 0;
        QString successUrl;
        QString errorUrl;
        bool settled = false;
    };
    struct ExamSession {
        QString mobile;
        int onlineExamId = 0;
        QDateTime started;
        QHash<int, int> answers; // question id -> option
        bool finalized = false;
    };
    struct ExamPlan {
        QString name;
        bool twoBooklets = false;
        int specialSeconds = 0; // first booklet in a two-booklet exam
        int generalSeconds = 0;
        int totalSeconds = 0;
    };

    Reply dispatch(Request& req);
    Reply control(Request& req);
    void send(QTcpSocket* socket, const Reply& reply, bool close = false);
    // Runs `answer` on the socket after `ms` (at once for 0), unless the client has gone by then.
    void later(QTcpSocket* socket, int ms, std::function<void(QTcpSocket*)> answer);
    void applyRange(const Request& req, Reply& reply);
    void logRequest(const Request& req, int status, const QString& fault, qint64 ms);
    bool loadState(QString* error);
    void saveState();
    static QString tokenKey(const QString& token);
    void applyFault(const FaultRule& rule, Reply& reply);

    // Handlers, grouped by area.
    Reply identities(Request& req);
    Reply contents(Request& req);
    Reply trainings(Request& req);
    Reply onlineExams(Request& req);
    Reply siteExams(Request& req);
    Reply financials(Request& req);
    Reply basicDefinitions(Request& req);
    static void applyByteRange(const QByteArray& range, Reply& r);
    Reply files(Request& req);

    User* requireUser(const Request& req);
    User* optionalUser(const Request& req);
    QString newSecret(int bytes) const;
    QString issueCode(const QString& mobile, bool forRegister, const QString& hashId = {});
    QJsonObject userJson(const User& u, const QString& base, bool withToken, const QString& token = {}) const;

    // Records.
    QString media(const Request& req, const QString& name) const;
    QString itemPicture(const Request& req, const QString& name, int id) const;
    bool hasCourseAccess(const User* u, const CourseItem& c) const;
    bool hasMeetingAccess(const User* u, int meetingId) const;
    QJsonObject modal(const Request& req, int id) const;
    QJsonObject courseJson(const Request& req, const CourseItem& c) const;
    QJsonObject examGroupJson(const Request& req, const CourseItem& c) const;
    QJsonObject bookletGroupJson(const Request& req, const GroupItem& g) const;
    QJsonObject questionGroupJson(const Request& req, const GroupItem& g) const;
    QJsonObject videoJson(const Request& req, const VideoItem& v, const User* u) const;
    QJsonObject fileJson(const Request& req, const GroupItem& g, int index, bool booklet,
                         const User* u) const;
    QJsonObject courseDetailJson(const Request& req, const CourseItem& c, const User* u) const;
    QJsonObject meetingVideoJson(const Request& req, int meetingId) const;
    QJsonObject meetingBookletJson(const Request& req, int meetingId) const;
    QJsonObject meetingHomeworkJson(const Request& req, int meetingId, const User* u) const;
    QJsonObject meetingQuizJson(const Request& req, int meetingId, const User* u) const;
    QJsonObject homeworkItemJson(const Request& req, int meetingId, const User* u) const;
    QJsonObject onlineClassJson(const Request& req, bool free) const;
    QJsonObject contentsJson(const Request& req, int gradeId) const;
    QJsonObject searchJson(const Request& req) const;

    ExamPlan examPlan(int onlineExamId) const;
    // `base`: the service's own address, for questions drawn as pictures.
    QJsonArray examQuestions(int onlineExamId, const ExamSession& s, int questionMode,
                             const QString& base = {}) const;
    int elapsedSeconds(const ExamSession& s) const;
    ExamSession* session(const QString& mobile, int onlineExamId);
    bool canJoin(const User* u, int onlineExamId) const;
    QString examDate(int dayOffset, int hour) const;

    ServiceOptions m_options;
    DemoData m_data;
    QHash<QString, User> m_users;           // by mobile
    QHash<QString, QString> m_tokens;       // SHA-256 of a token -> mobile; tokens themselves are not kept
    QHash<QString, Otp> m_otps;             // hash id -> pending code
    QHash<QString, QString> m_lastCodes;    // mobile -> last code
    QHash<QString, Order> m_orders;         // hash order id -> order
    QHash<QString, ExamSession> m_sessions; // mobile + "/" + exam id
    QHash<QString, QPair<QString, int>> m_examRefs;          // ref id -> (mobile, exam id)
    QHash<QString, QPair<QByteArray, QByteArray>> m_uploads; // name -> (type, bytes)
    QList<FaultRule> m_faults;
    int m_nextFaultId = 1;
    int m_nextInvoice = 100200;
    QFile m_log;
    // Answers waiting for their time, per connection, in the order the requests came: a client
    // that sends several requests at once (pipelining) must get the answers in that order.
    struct Pending {
        bool due = false;
        std::function<void(QTcpSocket*)> answer;
    };
    QHash<QTcpSocket*, QList<std::shared_ptr<Pending>>> m_pending;
};

} // namespace devservice
