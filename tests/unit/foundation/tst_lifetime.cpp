#include "base/lifetime.h"

#include <QNetworkReply>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

using namespace nivaro;

namespace {

// Counts the coroutine frames alive: a frame that never ends keeps its count.
struct FrameProbe {
    static inline int alive = 0;
    FrameProbe() { ++alive; }
    ~FrameProbe() { --alive; }
    FrameProbe(const FrameProbe&) = delete;
};

class Emitter : public QObject {
    Q_OBJECT
signals:
    void done();
};

// How a waiting coroutine ended: -1 still waiting, 0 its object went, 1 the signal came.
QCoro::Task<> waitForDone(Emitter* emitter, int* outcome) {
    FrameProbe probe;
    const bool fired = co_await signalOrGone(emitter, &Emitter::done);
    *outcome = fired ? 1 : 0;
}

QCoro::Task<> sleepFor(QObject* owner, int ms, int* outcome) {
    FrameProbe probe;
    const bool slept = co_await sleepWhileAlive(owner, ms);
    *outcome = slept ? 1 : 0;
}

// Waits for an answer that never comes: -1 still waiting, else the reply's error.
QCoro::Task<> waitForAnswer(QNetworkReply* reply, int* outcome) {
    FrameProbe probe;
    co_await signalOrGone(reply, &QNetworkReply::finished);
    *outcome = int(reply->error());
}

} // namespace

class TstLifetime : public QObject {
    Q_OBJECT
private slots:
    void signalOrGoneEndsEitherWay_data() {
        QTest::addColumn<bool>("destroy");
        QTest::addColumn<int>("expected");
        QTest::newRow("signal") << false << 1;
        QTest::newRow("destroyed while waiting") << true << 0;
    }
    void signalOrGoneEndsEitherWay() {
        QFETCH(bool, destroy);
        QFETCH(int, expected);
        auto* emitter = new Emitter;
        int outcome = -1;
        {
            auto task = waitForDone(emitter, &outcome);
            Q_UNUSED(task);
        }
        QCOMPARE(FrameProbe::alive, 1);
        if (destroy) {
            delete emitter;
        } else {
            emit emitter->done();
            // The waiting coroutine resumes from the event loop, after the emitter has finished.
            QCOMPARE(outcome, -1);
        }
        QTRY_COMPARE(outcome, expected);
        QTRY_COMPARE(FrameProbe::alive, 0);
        if (!destroy)
            delete emitter;
    }

    void signalAfterOwnerWentDoesNotCount() {
        // The signal came, but the object was destroyed before the coroutine could resume.
        auto* emitter = new Emitter;
        int outcome = -1;
        auto task = waitForDone(emitter, &outcome);
        Q_UNUSED(task);
        emit emitter->done();
        delete emitter;
        QTRY_COMPARE(outcome, 0);
        QTRY_COMPARE(FrameProbe::alive, 0);
    }

    void sleepEndsEarlyWhenItsOwnerGoes() {
        auto* owner = new QObject;
        int outcome = -1;
        auto task = sleepFor(owner, 60'000, &outcome);
        Q_UNUSED(task);
        QTest::qWait(20);
        QCOMPARE(outcome, -1);
        delete owner;
        QTRY_COMPARE_WITH_TIMEOUT(outcome, 0, 1000);
        QTRY_COMPARE(FrameProbe::alive, 0);

        QObject kept;
        auto second = sleepFor(&kept, 10, &outcome);
        Q_UNUSED(second);
        QTRY_COMPARE(outcome, 1);

        // Nothing to wait for: an object already gone ends the wait at once.
        auto third = sleepFor(nullptr, 60'000, &outcome);
        Q_UNUSED(third);
        QTRY_COMPARE(outcome, 0);
        QTRY_COMPARE(FrameProbe::alive, 0);
    }

    // At exit the event loop has stopped: nothing resumes a waiting coroutine unless it is told to.
    void abandonedCoroutinesEndAtExit() {
        auto* emitter = new Emitter;
        int gone = -1;
        auto task = waitForDone(emitter, &gone);
        Q_UNUSED(task);
        delete emitter;

        // A server that takes the connection and never answers.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QNetworkAccessManager network;
        awaitedNetwork(&network);
        QNetworkReply* reply = network.get(
            QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()))));
        int answer = -1;
        auto second = waitForAnswer(reply, &answer);
        Q_UNUSED(second);
        QVERIFY(silent.waitForNewConnection(5000));
        QCOMPARE(FrameProbe::alive, 2);
        QCOMPARE(gone, -1);

        endAbandonedCoroutines(); // no event loop runs here
        QCOMPARE(gone, 0);
        QCOMPARE(answer, int(QNetworkReply::OperationCanceledError));
        QCOMPARE(FrameProbe::alive, 0);
    }

    void aliveFollowsItsObject() {
        auto* object = new QObject;
        const Alive alive(object);
        QVERIFY(bool(alive));
        delete object;
        QVERIFY(!alive);
    }
};

QTEST_MAIN(TstLifetime)
#include "tst_lifetime.moc"
