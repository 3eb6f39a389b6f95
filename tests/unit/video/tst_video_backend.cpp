// The media backend as each process meets it: one run per case, since Qt loads its backend once
// per process. A backend name asked for that is not installed must not end the process, and a
// system without any backend shows the player's error face and tells the student.
#include "base/failure_notices.h"
#include "modules/video/player/video_player_state.h"
#include "modules/video/player/video_resume_store.h"
#include "platform/media_backend.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace nivaro;

class TestVideoBackend : public QObject {
    Q_OBJECT
    QStringList m_notices;

private slots:
    void initTestCase() {
        VideoResumeStore::clearMemoryForTests();
        FailureNotices::setSink([this](const QString& text) { m_notices << text; });
    }

    // Run with QT_MEDIA_BACKEND naming a backend this system lacks (as "gstreamer" on Windows).
    void missingNameAskedForIsNotForced() {
        const QString asked = qEnvironmentVariable("QT_MEDIA_BACKEND");
        if (asked.isEmpty() || MediaBackend::installed().contains(asked))
            QSKIP("run with QT_MEDIA_BACKEND naming a backend that is not installed");
        if (MediaBackend::installed().isEmpty())
            QSKIP("no media backend on this machine");
        VideoPlayerState state;
        QVERIFY(state.player());
        QVERIFY(qEnvironmentVariable("QT_MEDIA_BACKEND") != asked);
        // The player works: an address that is no video ends in the error face, not in an abort.
        QTemporaryDir dir;
        state.setUrl(QUrl::fromLocalFile(dir.filePath(QStringLiteral("none.mp4"))).toString());
        state.start();
        QTRY_VERIFY_WITH_TIMEOUT(state.hasError(), 30000);
        QVERIFY(m_notices.isEmpty());
    }

    // Without any backend (no plugin folder to find one in): the error face and a notice.
    void noBackendFailsThePlayerNotTheProcess() {
        QTemporaryDir empty;
        QCoreApplication::setLibraryPaths({empty.path()});
        VideoPlayerState state;
        state.setUrl(QStringLiteral("http://127.0.0.1:9/v.mp4"));
        state.start();
        QVERIFY(state.hasError());
        QVERIFY(!state.isLoading());
        QVERIFY(!state.playing());
        QCOMPARE(m_notices, QStringList{MediaBackend::unavailableNotice()});
        // Retry and the controls do nothing worse than stay on the error face.
        state.reload();
        state.play();
        state.seekForward();
        state.setPlaybackRate(1.5);
        QVERIFY(state.hasError());
    }
};

QTEST_MAIN(TestVideoBackend)
#include "tst_video_backend.moc"
