/*
 * Runs a small HTTP or HTTPS server on the loopback address that replies with answers prepared
 * beforehand and keeps the requests it gets. A request is copied, matched to an answer by method
 * and path, recorded, and then answered at once, after a delay, or not at all. The port is known
 * only after a successful start(), so addresses are built after it.
 */
#include "local_http_server.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace nivaro::test {

// A QJsonDocument holds only an object or an array, so a plain value is wrapped in an array and
// the brackets are cut off again: true becomes [true], then true.
CannedAnswer CannedAnswer::json(int status, const QJsonValue& document) {
    CannedAnswer a;
    a.status = status;
    if (document.isObject())
        a.body = QJsonDocument(document.toObject()).toJson(QJsonDocument::Compact);
    else if (document.isArray())
        a.body = QJsonDocument(document.toArray()).toJson(QJsonDocument::Compact);
    else
        a.body = QJsonDocument(QJsonArray{document}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    a.headers = {{"Content-Type", "application/json; charset=utf-8"}};
    return a;
}

// An undefined value or message leaves its member out, while a null one is written as null. A
// value of 5 with an undefined message gives {"IsSuccess":true,"Value":5}.
CannedAnswer CannedAnswer::envelope(bool isSuccess, const QJsonValue& value, const QJsonValue& message,
                                    int status) {
    QJsonObject o{{QStringLiteral("IsSuccess"), isSuccess}};
    if (!message.isUndefined())
        o.insert(QStringLiteral("Message"), message);
    if (!value.isUndefined())
        o.insert(QStringLiteral("Value"), value);
    return json(status, o);
}

// With an empty content type no header is set here, and send() then labels a non-empty body as
// JSON.
CannedAnswer CannedAnswer::raw(int status, const QByteArray& body, const QByteArray& contentType) {
    CannedAnswer a;
    a.status = status;
    a.body = body;
    if (!contentType.isEmpty())
        a.headers = {{"Content-Type", contentType}};
    return a;
}

// The first match in arrival order wins. A missing header and an empty one both give an empty
// result; hasHeader() tells them apart.
QByteArray RecordedRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray& name) const {
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QList<QByteArray> RecordedRequest::headerNames() const {
    QList<QByteArray> names;
    for (const auto& h : headers)
        names << h.first;
    return names;
}

// handleRequest() returns true on every path, so unknown addresses get the fallback answer and
// missingHandler() has nothing to do.
class LocalHttpServer::Server : public QAbstractHttpServer {
public:
    explicit Server(LocalHttpServer* owner) : m_owner(owner) {}

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        RecordedRequest r;
        r.method = methodName(request.method());
        r.path = request.url().path();
        r.rawQuery = request.url().query(QUrl::FullyEncoded);
        for (const auto& h : request.headers())
            r.headers << h;
        r.body = request.body();
        // The answer is a copy taken before record() emits its signal, so a slot that changes the
        // answers affects later requests only. The lookup also needs r before it is moved away.
        const CannedAnswer answer = m_owner->answerFor(r.method, r.path);
        m_owner->record(std::move(r));

        // Shared, because the responder must outlive this call when the reply is delayed or
        // withheld.
        auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
        if (answer.never) {
            m_parked << responder; // held until the server goes away
            return true;
        }
        if (answer.delayMs > 0) {
            // The client may hang up during the delay; the pointer then turns null and nothing is
            // written.
            QPointer<QTcpSocket> alive(socket);
            QTimer::singleShot(answer.delayMs, this, [responder, answer, alive] {
                if (alive)
                    send(*responder, answer);
            });
            return true;
        }
        send(*responder, answer);
        return true;
    }

    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

private:
    // These names are also the lookup keys, so a method given to on() must be spelled the same
    // way, in capitals.
    static QByteArray methodName(QHttpServerRequest::Method m) {
        switch (m) {
        case QHttpServerRequest::Method::Get:
            return "GET";
        case QHttpServerRequest::Method::Put:
            return "PUT";
        case QHttpServerRequest::Method::Delete:
            return "DELETE";
        case QHttpServerRequest::Method::Post:
            return "POST";
        case QHttpServerRequest::Method::Head:
            return "HEAD";
        case QHttpServerRequest::Method::Options:
            return "OPTIONS";
        case QHttpServerRequest::Method::Patch:
            return "PATCH";
        default:
            return "OTHER";
        }
    }

    static void send(QHttpServerResponder& responder, const CannedAnswer& answer) {
        responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(answer.status));
        bool hasType = false;
        for (const auto& [key, value] : answer.headers) {
            hasType = hasType || key.compare("content-type", Qt::CaseInsensitive) == 0;
            responder.writeHeader(key, value);
        }
        if (!hasType && !answer.body.isEmpty())
            responder.writeHeader("Content-Type", "application/json");
        responder.writeHeader("Content-Length", QByteArray::number(answer.body.size()));
        responder.writeBody(answer.body);
    }

    LocalHttpServer* m_owner;
    QList<std::shared_ptr<QHttpServerResponder>> m_parked;
};

// Requests without a registered answer get 404. For HTTPS the certificate is set up before
// listening; if none could be made, start() returns false.
LocalHttpServer::LocalHttpServer(Scheme scheme, QObject* parent)
    : QObject(parent), m_scheme(scheme), m_server(std::make_unique<Server>(this)) {
    m_fallback.status = 404;
    if (m_scheme == Scheme::Https) {
        m_certificate = makeSelfSignedCertificate();
        if (!m_certificate.isNull())
            m_server->sslSetup(m_certificate.certificate, m_certificate.privateKey);
    }
}

// Defined here because the unique_ptr needs the complete Server type to delete it.
LocalHttpServer::~LocalHttpServer() = default;

bool LocalHttpServer::start() {
    if (m_scheme == Scheme::Https && m_certificate.isNull())
        return false;
    // Port 0 lets the system pick a free port; a returned 0 means that listening failed.
    m_port = m_server->listen(QHostAddress::LocalHost, 0);
    if (m_port == 0)
        return false;
    // The listening sockets exist only after listen(). This counts connections, not requests: one
    // kept-alive connection may carry several.
    for (QTcpServer* s : m_server->servers())
        connect(s, &QTcpServer::newConnection, this, [this] { ++m_connections; });
    return true;
}

QUrl LocalHttpServer::baseUrl() const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2")
                    .arg(m_scheme == Scheme::Https ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(m_port));
}

// The base has no trailing slash, so the path must begin with one.
QUrl LocalHttpServer::url(const QString& path) const {
    return QUrl(baseUrl().toString() + path);
}

// The key is method, space, path, as in "GET /a"; an empty method gives " /a", which serves every
// method. Registering the same key again replaces the answer.
void LocalHttpServer::on(const QString& path, const CannedAnswer& answer, const QByteArray& method) {
    m_answers.insert(QString::fromLatin1(method) + QLatin1Char(' ') + path, answer);
}

void LocalHttpServer::clearAnswers() {
    m_answers.clear();
}

// An answer for the exact method goes before one for every method, then comes the fallback. The
// query takes no part in the match.
CannedAnswer LocalHttpServer::answerFor(const QByteArray& method, const QString& path) const {
    const auto exact = m_answers.constFind(QString::fromLatin1(method) + QLatin1Char(' ') + path);
    if (exact != m_answers.constEnd())
        return *exact;
    const auto any = m_answers.constFind(QLatin1Char(' ') + path);
    return any != m_answers.constEnd() ? *any : m_fallback;
}

// The signal is emitted even while recording is off, and before the reply is sent.
void LocalHttpServer::record(RecordedRequest request) {
    if (m_recording)
        m_requests << std::move(request);
    emit requestReceived();
}

// Binds a free port and releases it, so connecting there should be refused. Another process may
// take the port later; 0 means none could be bound.
quint16 closedLocalPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace nivaro::test
