// The download service against the demo service in this process: progress, the content check,
// a transfer cut off and resumed with a range request (at once, and by a later call), nothing left
// in the folder on failure, a taken name, and cancel.
#include "base/errors.h"
#include "data_providers/downloads/file_downloads.h"
#include "dev_service.h"
#include "task_runner.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace nivaro;
using namespace nivaro::test;

namespace {

const QString bookletPath = QStringLiteral("/media/booklet.pdf");

devservice::FaultRule fault(const QString& path, devservice::FaultRule::Kind kind, int count,
                            int delayMs = 0) {
    devservice::FaultRule r;
    r.path = path;
    r.kind = kind;
    r.remaining = count;
    r.delayMs = delayMs;
    return r;
}

QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray resource(const QString& name) {
    QFile f(QStringLiteral(":/devservice/media/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The statuses the demo service logged for `path`, in order (0: cut off).
QList<int> loggedStatuses(const QString& log, const QString& path) {
    QList<int> out;
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.value("path").toString() == path)
            out << o.value("status").toInt();
    }
    return out;
}

} // namespace

class TstFileDownloads : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<devservice::DevService> m_service;
    QString m_downloads;
    QString m_partials;
    QString m_log;

    void start(QList<devservice::FaultRule> faults = {}) {
        m_service.reset();
        devservice::ServiceOptions options;
        options.quiet = true;
        options.faults = std::move(faults);
        options.logPath = m_log;
        m_service = std::make_unique<devservice::DevService>(options);
        QString error;
        QVERIFY2(m_service->load(&error), qPrintable(error));
        QVERIFY(m_service->listen(QHostAddress::LocalHost, 0) != 0);
    }
    DownloadRequest request(const QString& path, DownloadKind kind, const QString& name) const {
        DownloadRequest r;
        r.url = QUrl(
            QStringLiteral("http://127.0.0.1:%1%2").arg(m_service->serverPorts().constFirst()).arg(path));
        r.kind = kind;
        r.fileName = name;
        r.directory = m_downloads;
        return r;
    }
    std::unique_ptr<FileDownloads> service() const {
        auto s = std::make_unique<FileDownloads>();
        s->setPartialDirectory(m_partials);
        return s;
    }

private slots:
    void init() {
        m_downloads = m_dir.filePath(QStringLiteral("Downloads-%1").arg(QTest::currentTestFunction()));
        m_partials = m_dir.filePath(QStringLiteral("partial-%1").arg(QTest::currentTestFunction()));
        m_log = m_dir.filePath(QStringLiteral("%1.jsonl").arg(QTest::currentTestFunction()));
        QDir().mkpath(m_downloads);
    }

    // The whole file arrives under the asked name, progress reaches the total, nothing is left
    // aside; a name that is taken gets " (2)", then " (3)".
    void savesWithProgressAndFreeNames() {
        start();
        const QByteArray expected = resource(QStringLiteral("booklet.pdf"));
        QVERIFY(expected.startsWith("%PDF-"));
        auto downloads = service();
        DownloadJob job;
        QSignalSpy progress(&job, &DownloadJob::progress);
        const auto first =
            runTask(downloads->fetch(request(bookletPath, DownloadKind::Pdf, "report.pdf"), &job));
        QVERIFY(!first.failure);
        QCOMPARE(*first.value, QDir(m_downloads).filePath("report.pdf"));
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.constLast().at(0).toLongLong(), qint64(expected.size()));
        QCOMPARE(progress.constLast().at(1).toLongLong(), qint64(expected.size()));
        QFile saved(*first.value);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), expected);

        for (const char* next : {"report (2).pdf", "report (3).pdf"}) {
            const auto again =
                runTask(downloads->fetch(request(bookletPath, DownloadKind::Pdf, "report.pdf")));
            QVERIFY(!again.failure);
            QCOMPARE(QFileInfo(*again.value).fileName(), QString::fromLatin1(next));
        }
        QCOMPARE(entries(m_downloads), (QStringList{"report (2).pdf", "report (3).pdf", "report.pdf"}));
        QVERIFY(entries(m_partials).isEmpty());
    }

    // Asked again, a file saved before for the same address and student is handed back, not
    // fetched twice; once it is gone from the folder, or for another student, it is fetched.
    void savedFileIsOpenedAgainNotFetchedTwice() {
        start();
        auto downloads = service();
        const auto asked = [&](const QByteArray& token) {
            DownloadRequest r = request(bookletPath, DownloadKind::Pdf, "report.pdf");
            r.headers.append({"Authorization", "Bearer " + token});
            r.reuseSaved = true;
            return r;
        };
        const auto first = runTask(downloads->fetch(asked("one")));
        QVERIFY(first.value);
        DownloadJob job;
        const auto second = runTask(downloads->fetch(asked("one"), &job));
        QVERIFY(second.value);
        QCOMPARE(*second.value, *first.value);
        QCOMPARE(job.received(), QFileInfo(*first.value).size()); // the control shows it complete
        QCOMPARE(loggedStatuses(m_log, bookletPath).size(), 1);
        QCOMPARE(entries(m_downloads), QStringList{"report.pdf"});

        const auto otherStudent = runTask(downloads->fetch(asked("two")));
        QVERIFY(otherStudent.value);
        QCOMPARE(QFileInfo(*otherStudent.value).fileName(), QStringLiteral("report (2).pdf"));

        QVERIFY(QFile::remove(*first.value));
        const auto afterRemoval = runTask(downloads->fetch(asked("one")));
        QVERIFY(afterRemoval.value);
        QVERIFY(QFileInfo::exists(*afterRemoval.value));
        QCOMPARE(loggedStatuses(m_log, bookletPath).size(), 3);
    }

    // Content that is not of its kind is refused and leaves nothing, in the folder or aside; so
    // does a refused answer.
    void wrongContentAndRefusalsLeaveNothing_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        QTest::newRow("a picture asked for as PDF") << "/media/course_1.jpg" << int(DownloadKind::Pdf);
        QTest::newRow("a PDF asked for as JPEG") << bookletPath << int(DownloadKind::Jpeg);
        QTest::newRow("not found") << "/media/none.pdf" << int(DownloadKind::Pdf);
    }
    void wrongContentAndRefusalsLeaveNothing() {
        QFETCH(QString, path);
        QFETCH(int, kind);
        start();
        auto downloads = service();
        const auto result = runTask(downloads->fetch(request(path, DownloadKind(kind), "file.pdf")));
        QVERIFY(result.failure);
        QVERIFY(entries(m_downloads).isEmpty());
        QVERIFY(entries(m_partials).isEmpty());
    }

    // A transfer cut off half-way is asked again from where it stopped (206) and the file is whole.
    void interruptedAndResumed() {
        start({fault(bookletPath, devservice::FaultRule::Kind::Cut, 1)});
        auto downloads = service();
        const auto result = runTask(downloads->fetch(request(bookletPath, DownloadKind::Pdf, "b.pdf")));
        QVERIFY(!result.failure);
        QFile saved(*result.value);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), resource(QStringLiteral("booklet.pdf")));
        QCOMPARE(loggedStatuses(m_log, bookletPath), (QList<int>{0, 206}));
    }

    // When every attempt is cut off the call fails with nothing in Downloads; the part kept aside
    // lets a later call finish the file with one range request.
    void failureLeavesNothingAndALaterCallResumes() {
        start({fault(bookletPath, devservice::FaultRule::Kind::Cut, 2)});
        auto downloads = service();
        downloads->setMaxResumes(1);
        const auto failed = runTask(downloads->fetch(request(bookletPath, DownloadKind::Pdf, "b.pdf")));
        QVERIFY(failed.failure);
        QVERIFY(entries(m_downloads).isEmpty());
        QCOMPARE(entries(m_partials).size(), 1);
        const auto later = runTask(downloads->fetch(request(bookletPath, DownloadKind::Pdf, "b.pdf")));
        QVERIFY(!later.failure);
        QFile saved(*later.value);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), resource(QStringLiteral("booklet.pdf")));
        QCOMPARE(loggedStatuses(m_log, bookletPath), (QList<int>{0, 0, 206}));
        QVERIFY(entries(m_partials).isEmpty());
    }

    // Cancel ends the transfer at once, with nothing kept.
    void cancel() {
        start({fault(bookletPath, devservice::FaultRule::Kind::Slow, 1, 3000)});
        auto downloads = service();
        DownloadJob job;
        QTimer::singleShot(100, &job, &DownloadJob::cancel);
        const auto result =
            runTask(downloads->fetch(request(bookletPath, DownloadKind::Pdf, "b.pdf"), &job), 2000);
        QVERIFY(result.failure);
        bool canceled = false;
        try {
            std::rethrow_exception(result.failure);
        } catch (const TransportError& e) {
            canceled = e.kind() == TransportError::Kind::Cancel;
        } catch (...) {
        }
        QVERIFY(canceled);
        QVERIFY(entries(m_downloads).isEmpty());
        QVERIFY(entries(m_partials).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstFileDownloads)
#include "tst_file_downloads.moc"
