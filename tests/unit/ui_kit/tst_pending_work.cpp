// The work a control's action hands back to QML: its then() callbacks run once, when the work
// has ended (at once when it already has), the failure's text reaches the second, and the
// object goes away by itself afterwards.
#include "base/error_reporter.h"
#include "base/errors.h"
#include "ui_kit/controls/pending_work.h"

#include <QJSEngine>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <qcorotimer.h>

using namespace nivaro;
using namespace std::chrono_literals;

namespace {
QCoro::Task<> after(std::chrono::milliseconds wait, bool fail) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(wait);
    co_await timer;
    if (fail)
        throw AppError(QStringLiteral("boom"));
}
QCoro::Task<> atOnce() {
    co_return;
}
} // namespace

class TstPendingWork : public QObject {
    Q_OBJECT
private slots:
    void thenRunsWhenTheWorkEnds_data() {
        QTest::addColumn<bool>("fail");
        QTest::newRow("done") << false;
        QTest::newRow("failed") << true;
    }
    void thenRunsWhenTheWorkEnds() {
        QFETCH(bool, fail);
        QJSEngine js;
        js.globalObject().setProperty(QStringLiteral("log"), js.newArray());
        const QJSValue onDone = js.evaluate(QStringLiteral("(function() { log.push('done') })"));
        const QJSValue onFailed = js.evaluate(QStringLiteral("(function(e) { log.push('failed: ' + e) })"));
        const int reports = int(ErrorReporter::instance().recentReports().size());

        QPointer<PendingWork> work = PendingWork::start(after(100ms, fail), QStringLiteral("test work"));
        QVERIFY(work);
        work->then(onDone, onFailed);
        QVERIFY(!work->done());
        QCOMPARE(js.evaluate(QStringLiteral("log.length")).toInt(), 0);
        QTRY_VERIFY(!work); // ended, then gone
        const QString log = js.evaluate(QStringLiteral("log.join('|')")).toString();
        QCOMPARE(log.startsWith(QStringLiteral("failed: ")), fail);
        QVERIFY(fail ? log.contains(QStringLiteral("boom")) : log == QStringLiteral("done"));
        // A failure still reaches the error reporter.
        QCOMPARE(int(ErrorReporter::instance().recentReports().size()) - reports, fail ? 1 : 0);
    }

    void workEndedBeforeThenSettlesAtOnce() {
        QJSEngine js;
        js.globalObject().setProperty(QStringLiteral("calls"), 0);
        QPointer<PendingWork> work = PendingWork::start(atOnce(), QStringLiteral("test work"));
        QVERIFY(work && work->done());
        work->then(js.evaluate(QStringLiteral("(function() { calls++ })")));
        QCOMPARE(js.evaluate(QStringLiteral("calls")).toInt(), 1);
        QTRY_VERIFY(!work);
    }
};

QTEST_GUILESS_MAIN(TstPendingWork)
#include "tst_pending_work.moc"
