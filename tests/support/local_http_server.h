#pragma once

#include "test_certificate.h"

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <memory>

class QTcpServer;

namespace nivaro::test {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// What the server answers to one request.
struct CannedAnswer {
    int status = 200;
    QByteArray body;
    HeaderList headers; // "Content-Type: application/json" is added when no content type is given
    int delayMs = 0;    // answer only after this many milliseconds
    bool never = false; // keep the connection open and never answer (client time-outs)

    static CannedAnswer json(int status, const QJsonValue& document);
    // The service's envelope: {"IsSuccess": ..., "Message": ..., "Value": ...}; an undefined
    // message or value leaves the key out.
    static CannedAnswer envelope(bool isSuccess, const QJsonValue& value = QJsonValue(QJsonValue::Undefined),
                                 const QJsonValue& message = QJsonValue(QJsonValue::Undefined),
                                 int status = 200);
    static CannedAnswer raw(int status, const QByteArray& body, const QByteArray& contentType);
};

// One request as the server saw it.
struct RecordedRequest {
    QByteArray method;  // "GET", "POST", ...
    QString path;       // decoded path, without the query
    QString rawQuery;   // the query as sent (percent-encoded), without "?"
    HeaderList headers; // in the order they were sent, names as sent
    QByteArray body;

    QUrlQuery query() const { return QUrlQuery(rawQuery); }
    // The first value of a header, matching the name without regard to case; empty when absent.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    QList<QByteArray> headerNames() const;
};

// A local HTTP or HTTPS server for tests, on 127.0.0.1 only, with canned answers and a record of
// every request. HTTPS uses a throw-away self-signed certificate made at construction; a client
// trusts it only when told to (certificate()).
class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    enum class Scheme { Http, Https };

    explicit LocalHttpServer(Scheme scheme = Scheme::Http, QObject* parent = nullptr);
    ~LocalHttpServer() override;

    // Listens on 127.0.0.1 with a free port; false when that fails.
    bool start();
    quint16 port() const { return m_port; }
    QUrl baseUrl() const; // "http(s)://127.0.0.1:<port>"
    QUrl url(const QString& path) const;
    Scheme scheme() const { return m_scheme; }
    QSslCertificate certificate() const { return m_certificate.certificate; }

    // The answer for a path (exact match, without query). An empty method matches every method.
    void on(const QString& path, const CannedAnswer& answer, const QByteArray& method = {});
    // The answer when no path matches; by default 404 with an empty body.
    void setFallback(const CannedAnswer& answer) { m_fallback = answer; }
    void clearAnswers();

    QList<RecordedRequest> requests() const { return m_requests; }
    RecordedRequest lastRequest() const {
        return m_requests.isEmpty() ? RecordedRequest{} : m_requests.constLast();
    }
    int requestCount() const { return static_cast<int>(m_requests.size()); }
    void clearRequests() { m_requests.clear(); }
    // The number of TCP connections accepted so far (keep-alive checks).
    int connectionCount() const { return m_connections; }
    // Stops recording requests (benchmarks that send thousands of them).
    void setRecording(bool on) { m_recording = on; }

signals:
    void requestReceived();

private:
    class Server;
    friend class Server;
    CannedAnswer answerFor(const QByteArray& method, const QString& path) const;
    void record(RecordedRequest request);

    Scheme m_scheme;
    std::unique_ptr<Server> m_server;
    TestCertificate m_certificate;
    quint16 m_port = 0;
    QHash<QString, CannedAnswer> m_answers; // key: method + ' ' + path
    CannedAnswer m_fallback;
    QList<RecordedRequest> m_requests;
    int m_connections = 0;
    bool m_recording = true;
};

// A 127.0.0.1 port on which nothing listens (connection refused), found by binding and closing.
quint16 closedLocalPort();

} // namespace nivaro::test
