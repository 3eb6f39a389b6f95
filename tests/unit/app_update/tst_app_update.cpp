/*
 * Runs readAppUpdate against an in-process HTTP server whose single route answers with the body
 * and status the current test has put into the members. Unusable manifests must come back as an
 * empty optional, while a 500 answer or a refused connection must arrive as a TransportError.
 * Client and server share the test's event loop, which QCoro::waitFor keeps running, so the
 * members must be set before each call.
 */
#include "base/errors.h"
#include "domains/app_repository/app_update.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTest>

using namespace nivaro;

namespace {
// QCoro's waitFor does not hand a failure back; this wrapper catches it inside the task.
template <typename T> std::exception_ptr failureOf(QCoro::Task<T> task) {
    // Captured by reference below; this works because waitFor returns only after the inner task
    // has ended. It stays null when the task succeeds.
    std::exception_ptr failure;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            // Stored as an exception_ptr so that its type survives for transportFailure() to
            // examine.
            failure = std::current_exception();
        }
    }());
    return failure;
}

// The failure must not be null, since rethrowing a null pointer is undefined; callers check that
// first. An exception of another type passes through to the caller.
TransportError transportFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const TransportError& e) {
        return e;
    }
}
} // namespace

class TstAppUpdate : public QObject {
    Q_OBJECT
    QHttpServer m_server;
    quint16 m_port = 0;
    QByteArray m_body;
    int m_status = 200;
    // The header from the latest request, overwritten each time; empty when the client sent none.
    QByteArray m_authorization;

    QUrl host() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }

private slots:
    void initTestCase() {
        // The handler reads the members at each request, so a test changes the answer without
        // registering the route again.
        m_server.route(QStringLiteral("/apps/version.json"), [this](const QHttpServerRequest& request) {
            m_authorization = request.value("Authorization");
            return QHttpServerResponse("application/json", m_body,
                                       QHttpServerResponder::StatusCode(m_status));
        });
        // Port 0 lets the system choose a free one, so parallel runs do not collide; a result of 0
        // means listening failed.
        m_port = m_server.listen(QHostAddress::LocalHost, 0);
        QVERIFY(m_port != 0);
    }

    // The force column counts only in rows where known is true. The rejected objects show that a
    // single bad field discards the whole manifest: "true" as text is not taken for a boolean, and
    // "2.0" is refused where "2.0.0" passes. An empty apkUrl is accepted, but null is not.
    void manifest_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("force");
        QTest::newRow("optional") << QByteArray("{\"isForce\":false,\"latestVersion\":\"1.4.10\",\"apkUrl\":"
                                                "\"a\",\"winUrl\":\"https://x/w\"}")
                                  << true << false;
        QTest::newRow("forced")
            << QByteArray("{\"isForce\":true,\"latestVersion\":\"2.0.0\",\"apkUrl\":\"\",\"winUrl\":\"w\"}")
            << true << true;
        QTest::newRow("missing winUrl")
            << QByteArray("{\"isForce\":true,\"latestVersion\":\"2.0.0\",\"apkUrl\":\"\"}") << false << false;
        QTest::newRow("isForce as text")
            << QByteArray(
                   "{\"isForce\":\"true\",\"latestVersion\":\"2.0.0\",\"apkUrl\":\"\",\"winUrl\":\"w\"}")
            << false << false;
        QTest::newRow("apkUrl null")
            << QByteArray("{\"isForce\":false,\"latestVersion\":\"2.0.0\",\"apkUrl\":null,\"winUrl\":\"w\"}")
            << false << false;
        QTest::newRow("two-part version")
            << QByteArray("{\"isForce\":true,\"latestVersion\":\"2.0\",\"apkUrl\":\"\",\"winUrl\":\"w\"}")
            << false << false;
        QTest::newRow("not json") << QByteArray("<html>") << false << false;
        QTest::newRow("array") << QByteArray("[]") << false << false;
    }
    void manifest() {
        QFETCH(QByteArray, body);
        QFETCH(bool, known);
        QFETCH(bool, force);
        m_body = body;
        // Set for every row because the members outlive a test function, and transportFailures()
        // leaves 500 behind.
        m_status = 200;
        QNetworkAccessManager network;
        const std::optional<UpdateData> data = QCoro::waitFor(readAppUpdate(network, host()));
        QCOMPARE(data.has_value(), known);
        if (known)
            QCOMPARE(data->isForce, force);
        QVERIFY(m_authorization.isEmpty()); // a plain client: no token, no service headers
    }

    void transportFailures() {
        QNetworkAccessManager network;
        m_status = 500;
        // Under status 200 a body without the required fields gives an empty optional, as
        // manifest() shows, so the exception here comes from the status.
        m_body = "{}";
        std::exception_ptr failure = failureOf(readAppUpdate(network, host()));
        QVERIFY2(failure, "a 500 answer was accepted");
        QCOMPARE(transportFailure(failure).status(), 500);
        // Binding to a free port and closing it again yields an address where nothing listens, so
        // the connection is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        failure = failureOf(readAppUpdate(network, QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port))));
        QVERIFY2(failure, "a refused connection was accepted");
        QCOMPARE(transportFailure(failure).kind(), TransportError::Kind::ConnectionError);
        // No HTTP answer arrived, in contrast to the 500 case above, where the error carries the
        // server's status.
        QVERIFY(!transportFailure(failure).hasResponse());
    }
};

// Networking needs only an event loop, so a core application is enough and no display is required.
QTEST_GUILESS_MAIN(TstAppUpdate)
#include "tst_app_update.moc"
