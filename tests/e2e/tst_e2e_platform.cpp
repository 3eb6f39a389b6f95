// Where a journey meets the system, in the real window against the demo service: a homework
// answer chosen in the file chooser as a student would (find the file, choose it) and uploaded to
// the end; a meeting video playing in the client's own player dialog; a video shared and its
// link found on the clipboard; and a saved file that no application opens, which the student is
// told about. Then the window as a desktop window: resized by an edge, maximised, closed and
// started again where it was.
//
// The demo student 09120000002 owns course 4's meeting 402 and exam group 26 (held in person,
// so its tile saves an entrance card). Frames are black on the offscreen platform; under a
// virtual X server (xcb) the picture itself is checked.
#include "data_providers/hive_db/app_box.h"
#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/user_repository.h"
#include "modules/exam/cubit/exam_cubit.h"
#include "modules/video/player/video_player_state.h"
#include "navigation/context_extentions.h"
#include "navigation/router/app_router.h"
#include "platform/platform_dialogs.h"
#include "platform/platform_services.h"
#include "tool_kit/languages/localization.h"
#include "ui_kit/controls/snack_bar.h"
#include "ui_kit/window/window_frame.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtQml/qqmlextensionplugin.h>

#include "e2e_test.h"
#include "main/qml_plugins.h"

using namespace nivaro;
using namespace nivaro::e2e;

namespace {

// Keeps what it is handed; opens nothing, or fails to, as the test says.
class SwitchableOpener : public SystemOpener {
public:
    explicit SwitchableOpener(QList<QUrl>* opened) : m_opened(opened) {}
    bool canOpen(const QUrl&) const override { return true; }
    bool open(const QUrl& url) override {
        m_opened->append(url);
        return works;
    }
    bool works = true;

private:
    QList<QUrl>* m_opened;
};

QQuickItem* byProperty(QQuickItem* from, const char* name, const QVariant& value) {
    if (!from || !from->isVisible())
        return nullptr;
    if (from->property(name) == value)
        return from;
    const QList<QQuickItem*> children = from->childItems();
    for (QQuickItem* child : children)
        if (QQuickItem* found = byProperty(child, name, value))
            return found;
    return nullptr;
}

// Something drawn: the sample's frames are coloured cards with text (black is 16 in video range).
bool hasPicture(const QVideoFrame& frame) {
    QVideoFrame f(frame);
    if (!f.map(QVideoFrame::ReadOnly))
        return false;
    bool seen = false;
    const auto format = f.pixelFormat();
    if (format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_NV12 ||
        format == QVideoFrameFormat::Format_YV12 || format == QVideoFrameFormat::Format_NV21) {
        const uchar* luma = f.bits(0);
        for (int y = 0; y < f.height() && !seen; y += 5)
            for (int x = 0; x < f.width() && !seen; x += 5)
                seen = luma[y * f.bytesPerLine(0) + x] > 40;
    } else {
        seen = true; // another layout: a valid frame is all that is checked
    }
    f.unmap();
    return seen;
}

} // namespace

class TstE2ePlatform : public E2eTest {
    Q_OBJECT
    QList<QUrl> m_opened;
    SwitchableOpener* m_opener = nullptr;

    // Closes the service's notice when it is open and waits until it has gone.
    bool noNotice() {
        return closeNotice() &&
               QTest::qWaitFor([&] { return !item(QStringLiteral("noticeCloseButton")); }, 3000);
    }

    // The snack bar notice showing `text`, if any.
    QQuickItem* notice(const QString& text) const {
        QQuickItem* overlay = item(QStringLiteral("overlayHost"));
        return overlay ? byProperty(overlay, "message", text) : nullptr;
    }

    // The chooser's window part while it is open.
    QObject* chooserPopup() const {
        auto* list = item(QStringLiteral("fileDialogListView"));
        return list ? list->parent() : nullptr;
    }

private slots:
    void initTestCase() {
        // The Qt Quick file chooser, as on a desktop without a portal.
        qunsetenv("QT_QPA_PLATFORMTHEME");
        QVERIFY(startServiceAndClient());
        auto opener = std::make_unique<SwitchableOpener>(&m_opened);
        m_opener = opener.get();
        Platform::setOpener(std::move(opener));
        QVERIFY(signIn());
        QTRY_VERIFY_WITH_TIMEOUT(openPopup(QStringLiteral("modalDialog")), 5000);
        QTest::qWait(400);
        QVERIFY(noNotice());
    }

    // «بارگذاری فایل تکلیف»: the chooser opens in the home folder showing only the kinds taken;
    // the student finds the answer, chooses it, confirms, and the upload runs to the end.
    void homeworkChosenInTheFileChooser() {
        const QString homework = firstHomeworkLocation();
        QVERIFY(!homework.isEmpty());
        AppRouter::instance()->go(homework);
        QQuickItem* upload = waitForItem(QStringLiteral("uploadButton"));
        QVERIFY(upload);

        // In the home folder: the answer, and a file of a kind the chooser does not offer.
        const QString answer = home()->filePath(QStringLiteral("answer.pdf"));
        {
            QFile f(answer);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n" + QByteArray(150 * 1024, 'x'));
            QFile other(home()->filePath(QStringLiteral("notes.txt")));
            QVERIFY(other.open(QIODevice::WriteOnly));
        }

        // Cancelled first: nothing changes.
        click(upload);
        QQuickItem* list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = item(QStringLiteral("fileDialogListView"))), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(byProperty(list, "fileName", QStringLiteral("answer.pdf")), 5000);
        // The list fills before its filter applies: the other kind goes once it has.
        QTRY_VERIFY_WITH_TIMEOUT(!byProperty(list, "fileName", QStringLiteral("notes.txt")), 3000);
        QTest::qWait(300);
        shot(QStringLiteral("file-chooser"));
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!item(QStringLiteral("fileDialogListView")), 3000);
        QTest::qWait(300);
        QVERIFY(!openPopup(QStringLiteral("uploadHomeworkDialog")));
        QVERIFY(item(QStringLiteral("uploadButton")));

        // Again: find the file, choose it, open.
        click(upload);
        QTRY_VERIFY_WITH_TIMEOUT((list = item(QStringLiteral("fileDialogListView"))), 5000);
        QQuickItem* file = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((file = byProperty(list, "fileName", QStringLiteral("answer.pdf"))), 5000);
        click(file);
        QQuickItem* openButton = byProperty(m_window->contentItem(), "text", QStringLiteral("Open"));
        QVERIFY(openButton);
        click(openButton);
        QObject* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = openPopup(QStringLiteral("uploadHomeworkDialog"))), 5000);
        QVERIFY(inPopup(dialog, QStringLiteral("reviewFace")));
        QTest::qWait(300);
        click(inPopup(dialog, QStringLiteral("confirmUploadButton")));
        QQuickItem* progress = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((progress = inPopup(dialog, QStringLiteral("uploadProgress"))), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(progress->property("value").toDouble(), 1.0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(inPopup(dialog, QStringLiteral("successFace")), 10000);
        click(inPopup(dialog, QStringLiteral("closeButton")));
        QTRY_VERIFY_WITH_TIMEOUT(waitForItem(QStringLiteral("answerHeader")), 5000);
        QVERIFY(!item(QStringLiteral("uploadButton")));
        // The chooser opens next time where this file was.
        QCOMPARE(PlatformDialogs::instance()->chooserFolder(), QUrl::fromLocalFile(home()->path()));
    }

    // A meeting's video plays in the player dialog over the meeting page, not in another program.
    void meetingVideoPlaysInThePlayerDialog() {
        AppRouter::instance()->go(QStringLiteral("/dashboard/course/4"));
        QVERIFY(waitForItem(QStringLiteral("coursePage")));
        AppRouter::instance()->pushNamed(
            QStringLiteral("Course-meeting-video/:CourseMeetingId"),
            {{QStringLiteral("CourseId"), 4}, {QStringLiteral("CourseMeetingId"), 402}},
            {{QStringLiteral("CourseId"), 4}});
        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = item(QStringLiteral("meetingVideoCard"))), 10000);
        QTest::qWait(500);
        m_opened.clear();
        click(card);
        QObject* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = openPopup(QStringLiteral("videoPlayerDialog"))), 5000);
        QVERIFY(m_opened.isEmpty()); // nothing handed to the system
        QObject* player = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((player = dialog->property("player").value<QObject*>()), 5000);
        auto* state = qobject_cast<VideoPlayerState*>(player->property("playerState").value<QObject*>());
        QVERIFY(state && state->player());
        QVERIFY(state->url().endsWith(QStringLiteral("/media/sample.mp4")));
        QVideoSink* sink = state->player()->videoSink();
        QVERIFY(sink);
        int frames = 0;
        bool picture = false;
        const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
        auto c = connect(sink, &QVideoSink::videoFrameChanged, this, [&](const QVideoFrame& frame) {
            if (!frame.isValid())
                return;
            ++frames;
            if (onX && !picture)
                picture = hasPicture(frame);
        });
        QTRY_VERIFY_WITH_TIMEOUT(frames >= 5, 30000);
        if (onX)
            QTRY_VERIFY_WITH_TIMEOUT(picture, 10000);
        QVERIFY(state->playing());
        QTest::qWait(500);
        shot(QStringLiteral("player-dialog"));
        disconnect(c);
        click(inPopup(dialog, QStringLiteral("videoDialogClose")));
        QTRY_VERIFY_WITH_TIMEOUT(!openPopup(QStringLiteral("videoPlayerDialog")), 3000);
    }

    // The video page's share: the share dialog with the link; «کپی» puts it on the clipboard.
    void videoSharedToTheClipboard() {
        QGuiApplication::clipboard()->clear();
        AppRouter::instance()->go(QStringLiteral("/dashboard/video/1"));
        QQuickItem* share = waitForItem(QStringLiteral("videoShare"));
        QVERIFY(share);
        QTest::qWait(500);
        click(share);
        QObject* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = openPopupDeep(QStringLiteral("shareDialog"))), 5000);
        const QString text = dialog->property("text").toString();
        QVERIFY2(text.contains(QStringLiteral("/dashboard/video/1")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("دانلود اپلیکیشن:")));
        QTest::qWait(300);
        shot(QStringLiteral("share-dialog"));
        click(inPopup(dialog, QStringLiteral("shareCopyButton")));
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QTRY_VERIFY_WITH_TIMEOUT(notice(QStringLiteral("در حافظه کپی شد.")), 3000);
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!openPopupDeep(QStringLiteral("shareDialog")), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!item(QStringLiteral("snackBarNotice")), 6000);
    }

    // A saved entrance card that no application opens: the student is told.
    void savedFileThatCannotBeOpened() {
        m_opener->works = false;
        AppRouter::instance()->go(QStringLiteral("/academy"));
        QVERIFY(waitForLocation(QStringLiteral("/academy")));
        AppRouter::instance()->pushNamed(QStringLiteral("my-Exams"));
        QQuickItem* list = waitForItem(QStringLiteral("myExamsPage"));
        QVERIFY(list);
        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = findItem(list, QStringLiteral("examGroup:26"))), 10000);
        click(card);
        QQuickItem* page = waitForItem(QStringLiteral("examPage"));
        QVERIFY(page);
        auto* cubit = page->findChild<ExamCubit*>();
        QVERIFY(cubit);
        QTRY_VERIFY_WITH_TIMEOUT(!cubit->state().loading && cubit->state().hasDetail(), 10000);
        QTest::qWait(300);
        click(waitForItem(QStringLiteral("tileHead")));
        QQuickItem* tile = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tile = item(QStringLiteral("examContentTile"))), 3000);
        QTest::qWait(400);
        bringIntoView(tile);
        m_opened.clear();
        click(findItem(tile, QStringLiteral("tileActionButton")));
        QTRY_COMPARE_WITH_TIMEOUT(m_opened.size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(notice(QStringLiteral("فایل موردنظر قابل باز شدن نیست.")), 3000);
        QTest::qWait(400);
        shot(QStringLiteral("file-not-opened"));
        m_opener->works = true;
    }

    // Dragged by its left edge, the window grows to the left; maximised from the title bar and
    // closed, the next start brings it back maximised, and restoring gives the dragged size and
    // place. A language chosen during the run is kept for that start.
    void windowResizedThenRememberedAcrossStarts() {
        WindowFrame* frame = WindowFrame::instance();
        QVERIFY(!frame->maximized());
        const QRect before = m_window->geometry();
        QQuickItem* edge = item(QStringLiteral("resizeLeft"));
        QVERIFY(edge);
        QCOMPARE(int(edge->property("cursorShape").toInt()), int(Qt::SizeHorCursor));
        const QPoint grip = edge->mapToScene(QPointF(edge->width() / 2, edge->height() / 2)).toPoint();
        QTest::mousePress(m_window, Qt::LeftButton, {}, grip);
        QTest::mouseMove(m_window, grip - QPoint(150, 0));
        // The edge has followed the pointer: the same point on the screen is where it was in the window.
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, grip);
        const QRect dragged(before.x() - 150, before.y(), before.width() + 150, before.height());
        QTRY_COMPARE(m_window->geometry(), dragged);
        // Never narrower than every screen needs.
        QCOMPARE(WindowFrame::resized(dragged, Qt::LeftEdge, 1000, 0).width(),
                 WindowFrame::minimumSize.width());

        QVERIFY(Localization::instance()->choose(1));
        QCOMPARE(AppBox::getLanguage(), 1);
        QVERIFY(Localization::instance()->choose(2));
        QCOMPARE(AppBox::getLanguage(), 2);

        click(item(QStringLiteral("maximizeButton")));
        QTRY_VERIFY(frame->maximized());
        int exitCode = -1;
        const auto exitBefore = frame->exitProcess;
        frame->exitProcess = [&exitCode](int code) { exitCode = code; };
        click(item(QStringLiteral("closeButton")));
        frame->exitProcess = exitBefore;
        QCOMPARE(exitCode, 0);
        const auto kept = frame->readPlacement();
        QVERIFY(kept);
        QCOMPARE(kept->normal, dragged);
        QVERIFY(kept->maximized);

        // The next start, as the host makes it: a hidden window at the host's size, then the
        // start-up's ready action.
        m_window->showNormal();
        m_window->hide();
        m_window->setGeometry(10, 10, 1280, 720);
        frame->resetForTests();
        frame->init();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QTRY_VERIFY(frame->maximized());
        // The window system's own word on the state comes after the request; let it settle.
        QTest::qWait(300);
        QVERIFY(frame->maximized());
        click(item(QStringLiteral("maximizeButton")));
        QTRY_VERIFY(!frame->maximized());
        QTRY_COMPARE(m_window->geometry(), dragged);
        shot(QStringLiteral("window-restored"));
    }

    void cleanupTestCase() { stopAll(); }
};

NIVARO_E2E_MAIN(TstE2ePlatform)
#include "tst_e2e_platform.moc"
