// The window worked from the keyboard alone, as a student without a mouse goes through it: sign-in,
// the service's notice, a course card of the dashboard reached with Tab and opened with Enter, back
// by Escape, Alt+Left and Backspace, the list of keys by F1, a video played and paused by Space and
// an online exam answered by a digit, its answer sheet opened by its key and its leave question
// closed by Escape. No pointer event is sent in these; the mouse's Back button has its own case.
#include "e2e_test.h"

#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/user_repository.h"
#include "modules/exam/cubit/exam_cubit.h"
#include "modules/online_exam/cubit/online_exam_cubit.h"
#include "modules/video/player/video_player_state.h"
#include "navigation/context_extentions.h"
#include "navigation/router/app_router.h"
#include "task_runner.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>
#include <QWheelEvent>
#include <functional>

using namespace nivaro;
using namespace nivaro::e2e;
using nivaro::test::runTask;

class TstE2eKeyboard : public E2eTest {
    Q_OBJECT

    QQuickItem* focusItem() const { return m_window->activeFocusItem(); }

    // The focused item when `wanted` accepts it, else after as many Tabs as it takes; nullptr
    // when `most` were not enough.
    QQuickItem* tabTo(const std::function<bool(QQuickItem*)>& wanted, int most = 250) {
        for (int i = 0; i <= most; ++i) {
            if (QQuickItem* f = focusItem(); f && wanted(f))
                return f;
            QTest::keyClick(m_window, Qt::Key_Tab);
            QTest::qWait(15);
            if (qEnvironmentVariableIsSet("NIVARO_E2E_TRACE_TAB"))
                qDebug() << "tab" << i << focusItem();
        }
        qWarning() << "the focus stayed off the wanted item; it is on" << focusItem();
        return nullptr;
    }
    // The item or one of its near holders is named `name`.
    static bool within(QQuickItem* item, const QString& name) {
        for (int i = 0; item && i < 4; ++i, item = item->parentItem())
            if (item->objectName() == name)
                return true;
        return false;
    }
    // The card's own tap surface or the card itself (object name "course:<id>").
    static bool isCourseCard(QQuickItem* item) {
        for (int i = 0; item && i < 5; ++i, item = item->parentItem())
            if (item->objectName().startsWith(QLatin1String("course:")))
                return true;
        return false;
    }
    // A course card of the dashboard reached with Tab, in view and marked; Enter opens its course.
    bool openCourseByKeys() {
        QQuickItem* card = tabTo(isCourseCard);
        if (!card) {
            qWarning("no course card took the focus");
            return false;
        }
        QTest::qWait(100);
        // Scrolled into the page's view and into its row's.
        for (QQuickItem* p = card->parentItem(); p; p = p->parentItem()) {
            if (!p->inherits("QQuickFlickable"))
                continue;
            const QRectF box = card->mapRectToItem(p, QRectF(0, 0, card->width(), card->height()));
            if (box.top() < -1 || box.bottom() > p->height() + 1 || box.left() < -1 ||
                box.right() > p->width() + 1) {
                qWarning() << "the focused card is out of view" << box << p->size();
                return false;
            }
        }
        QQuickItem* ring = findItem(card, QStringLiteral("focusRing"));
        if (!ring || !ring->isVisible()) {
            qWarning("the focused card shows no focus ring");
            return false;
        }
        shot(QStringLiteral("focus-ring-dashboard"));
        QTest::keyClick(m_window, Qt::Key_Return);
        return QTest::qWaitFor(
                   [&] {
                       return AppRouter::instance()->location().startsWith(
                           QStringLiteral("/dashboard/course/"));
                   },
                   10000) &&
               waitForItem(QStringLiteral("coursePage"));
    }

    // The first list under `from` with more to show than fits.
    static QQuickItem* scrollingList(QQuickItem* from) {
        if (!from)
            return nullptr;
        if (from->inherits("QQuickFlickable") &&
            from->property("contentHeight").toReal() > from->height() + 1)
            return from;
        const QList<QQuickItem*> children = from->childItems();
        for (QQuickItem* child : children)
            if (QQuickItem* found = scrollingList(child))
                return found;
        return nullptr;
    }
    // One notch of the wheel, turned down over the middle of `over`.
    void wheel(QQuickItem* over) {
        const QPointF at = over->mapToScene(QPointF(over->width() / 2, over->height() / 2));
        QWheelEvent event(at, m_window->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(m_window, &event);
    }

    // The student's own online exam group, as the client's repositories read it.
    static int onlineGroup() {
        const auto token = runTask(ContextExtentions::instance()->userRepo()->readAccessToken());
        if (!token.value)
            return 0;
        const BusinessRepository* repo = ContextExtentions::instance()->businessRepo();
        const auto mine = runTask(repo->readMyExams(*token.value));
        for (const ExamGroup& g : mine.value.value_or(QList<ExamGroup>())) {
            const auto detail = runTask(repo->readExamDeTail(g.id, *token.value));
            if (detail.value && detail.value->examType == ExamType::Online)
                return g.id;
        }
        return 0;
    }

private slots:
    void initTestCase() { QVERIFY(startServiceAndClient()); }

    void signInDashboardAndBackByKeys() {
        QVERIFY(waitForLocation(QStringLiteral("/auth/otp"), 20000));
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QVERIFY(waitForItem(QStringLiteral("authField")));
        // The mobile field by Tab, the code sent by Enter; the code's cells take the digits.
        QVERIFY(tabTo([](QQuickItem* f) { return within(f, QStringLiteral("authField")); }, 20));
        type(QStringLiteral("09120000002"));
        QTest::keyClick(m_window, Qt::Key_Return);
        QVERIFY(waitForLocation(QStringLiteral("/auth/otp/confirm")));
        QVERIFY(waitForItem(QStringLiteral("pinField")));
        type(serviceCode(QStringLiteral("09120000002")));
        QVERIFY(waitForLocation(QStringLiteral("/dashboard")));
        QVERIFY(waitForItem(QStringLiteral("navigationBar")));

        // The service's notice: not dismissible, so Escape leaves it; its close button by Tab.
        QObject* notice = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((notice = openPopup(QStringLiteral("modalDialog"))), 10000);
        QTest::qWait(400);
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTest::qWait(300);
        QVERIFY(openPopup(QStringLiteral("modalDialog")));
        QVERIFY(
            tabTo([](QQuickItem* f) { return f->objectName() == QLatin1String("noticeCloseButton"); }, 10));
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!openPopup(QStringLiteral("modalDialog")), 3000);
        QTest::qWait(300);

        // At a tab's root there is nothing to go back to.
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTest::keyClick(m_window, Qt::Key_Left, Qt::AltModifier);
        QTest::qWait(300);
        QCOMPARE(AppRouter::instance()->location(), QStringLiteral("/dashboard"));

        const QList<std::function<void()>> backs{
            [&] { QTest::keyClick(m_window, Qt::Key_Escape); },
            [&] { QTest::keyClick(m_window, Qt::Key_Left, Qt::AltModifier); },
            [&] { QTest::keyClick(m_window, Qt::Key_Backspace); },
        };
        for (int i = 0; i < backs.size(); ++i) {
            QVERIFY2(openCourseByKeys(), qPrintable(QStringLiteral("course opened, round %1").arg(i + 1)));
            QTest::qWait(400);
            backs[i]();
            QVERIFY2(waitForLocation(QStringLiteral("/dashboard")),
                     qPrintable(QStringLiteral("back %1").arg(i + 1)));
            QTest::qWait(400);
        }

        // F1: the list of keys; Escape closes it and stays on the page.
        QTest::keyClick(m_window, Qt::Key_F1);
        QObject* help = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((help = openPopupDeep(QStringLiteral("keyboardHelpSheet"))), 3000);
        QTest::qWait(400);
        shot(QStringLiteral("keyboard-help"));
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!help->property("visible").toBool(), 3000);
        QCOMPARE(AppRouter::instance()->location(), QStringLiteral("/dashboard"));
    }

    // The video page's player reached with Tab: Space pauses and plays, M mutes; Escape goes back.
    void videoByKeys() {
        AppRouter::instance()->openNamed(QStringLiteral("/video/:id"), {{QStringLiteral("id"), 1}});
        QQuickItem* player = waitForItem(QStringLiteral("videoPagePlayer"));
        QVERIFY(player);
        auto* state = qobject_cast<VideoPlayerState*>(player->property("playerState").value<QObject*>());
        QVERIFY(state && state->player());
        QTRY_VERIFY_WITH_TIMEOUT(!state->isLoading(), 20000);
        QVERIFY(!state->hasError());
        QTRY_VERIFY_WITH_TIMEOUT(state->playing(), 10000);
        QVERIFY(tabTo([&](QQuickItem* f) { return f == player; }, 40));
        QTest::keyClick(m_window, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(!state->playing(), 3000);
        QTest::keyClick(m_window, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(state->playing(), 5000);
        // M mutes: the volume goes to nothing, and comes back with M again.
        QVERIFY(state->volume() > 0);
        QTest::keyClick(m_window, Qt::Key_M);
        QTRY_COMPARE_WITH_TIMEOUT(state->volume(), 0.0, 2000);
        QTest::keyClick(m_window, Qt::Key_M);
        QTRY_VERIFY_WITH_TIMEOUT(state->volume() > 0, 2000);
        QTest::keyClick(m_window, Qt::Key_Escape);
        QVERIFY(waitForLocation(QStringLiteral("/dashboard")));
    }

    // A click on the picture gives the player the keys at once: Space pauses it.
    void clickOnThePictureGivesThePlayerTheKeys() {
        QTest::qWait(600); // the page closed before has left the screen
        AppRouter::instance()->openNamed(QStringLiteral("/video/:id"), {{QStringLiteral("id"), 1}});
        QVERIFY(waitForLocation(QStringLiteral("/dashboard/video/1")));
        QQuickItem* player = waitForItem(QStringLiteral("videoPagePlayer"));
        QVERIFY(player);
        auto* state = qobject_cast<VideoPlayerState*>(player->property("playerState").value<QObject*>());
        QVERIFY(state);
        QTRY_VERIFY_WITH_TIMEOUT(state->playing(), 20000);
        QVERIFY(!player->hasActiveFocus());
        QQuickItem* stage = findItem(player, QStringLiteral("videoStage"));
        QVERIFY(stage);
        // Above the controls' strip, on the picture itself.
        const QPointF at = stage->mapToScene(QPointF(stage->width() / 2, stage->height() / 3));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, at.toPoint());
        QTRY_VERIFY_WITH_TIMEOUT(player->hasActiveFocus(), 2000);
        QTest::keyClick(m_window, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(!state->playing(), 3000);
        QVERIFY(AppRouter::instance()->pop());
        QVERIFY(waitForLocation(QStringLiteral("/dashboard")));
    }

    // An online exam: a digit answers, A opens the answer sheet and Escape closes it; back (Escape
    // or Alt+Left) asks first, and Escape closes that question, staying in the exam.
    void onlineExamByKeys() {
        const int group = onlineGroup();
        QVERIFY(group);
        AppRouter::instance()->goNamed(QStringLiteral("/academy"));
        AppRouter::instance()->pushNamed(QStringLiteral("exam/:examId"),
                                         {{QStringLiteral("examId"), QString::number(group)}});
        QQuickItem* groupPage = waitForItem(QStringLiteral("examPage"));
        auto* examGroup = groupPage ? groupPage->findChild<ExamCubit*>() : nullptr;
        QVERIFY(examGroup);
        QTRY_VERIFY_WITH_TIMEOUT(!examGroup->state().loading, 10000);
        int index = -1;
        for (int i = 0; i < examGroup->state().subExams.size() && index < 0; ++i)
            if (examGroup->tileAction(i) == ExamTileAction::EnterOnline)
                index = i;
        QVERIFY2(index >= 0, "an exam to enter");
        QMetaObject::invokeMethod(examGroup, "onEnterTapped", Q_ARG(int, index),
                                  Q_ARG(nivaro::FileDownload*, nullptr));
        QQuickItem* page = waitForItem(QStringLiteral("onlineExamPage"));
        QVERIFY(page);
        auto* exam = qobject_cast<OnlineExamCubit*>(page->property("cubit").value<QObject*>());
        QVERIFY(exam);
        QTRY_VERIFY_WITH_TIMEOUT(exam->state().exam.has_value(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(openPopup(QStringLiteral("examDescriptionDialog")), 5000);
        QTest::qWait(400);
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!openPopup(QStringLiteral("examDescriptionDialog")), 3000);
        QTest::qWait(300);

        const int question = exam->state().exam->questions.constFirst().id;
        QTest::keyClick(m_window, Qt::Key_3);
        QTRY_COMPARE_WITH_TIMEOUT(exam->shownOption(question), 3, 3000);
        QTest::keyClick(m_window, Qt::Key_A);
        QObject* sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = openPopup(QStringLiteral("examOverviewSheet"))), 3000);
        QTest::qWait(400);
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!openPopup(QStringLiteral("examOverviewSheet")), 3000);
        QTest::qWait(300);

        for (const bool alt : {false, true}) {
            if (alt)
                QTest::keyClick(m_window, Qt::Key_Left, Qt::AltModifier);
            else
                QTest::keyClick(m_window, Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(openPopup(QStringLiteral("examLeaveDialog")), 3000);
            QTest::qWait(400);
            QTest::keyClick(m_window, Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(!openPopup(QStringLiteral("examLeaveDialog")), 3000);
            QTest::qWait(300);
            QVERIFY(item(QStringLiteral("onlineExamPage")));
        }
        // The answer stayed where it was.
        QCOMPARE(exam->shownOption(question), 3);
    }

    // The wheel over the list of keys and over the profile editor scrolls them, in the window
    // where the notices' layer lies over everything; the profile tab's row opens the list of keys.
    void wheelScrollsSheetsAndTheEditor() {
        // Low enough that the editor's form scrolls: the window's least height.
        const QSize ready = m_window->size();
        m_window->resize(ready.width(), 600);
        auto restore = qScopeGuard([&] { m_window->resize(ready); });
        AppRouter::instance()->goBranch(3);
        QQuickItem* profile = waitForItem(QStringLiteral("profilePage"));
        QVERIFY(profile);
        QVERIFY(QMetaObject::invokeMethod(profile, "openEditor"));
        QObject* editor = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((editor = openPopupDeep(QStringLiteral("editProfileDialog"))), 5000);
        QTest::qWait(1500);
        QQuickItem* list = scrollingList(editor->property("contentItem").value<QQuickItem*>());
        QVERIFY2(list, qPrintable(QStringLiteral("window %1").arg(m_window->height())));
        const qreal before = list->property("contentY").toReal();
        wheel(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->property("contentY").toReal() > before + 20, 2000);
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!editor->property("visible").toBool(), 3000);

        // The profile tab's row for the list of keys, by Tab and Enter.
        QVERIFY(
            tabTo([](QQuickItem* f) { return f->objectName() == QLatin1String("keyboardHelpItem"); }, 30));
        QTest::keyClick(m_window, Qt::Key_Return);
        QObject* fromRow = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((fromRow = openPopupDeep(QStringLiteral("keyboardHelpSheet"))), 3000);
        QTest::qWait(400);
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!fromRow->property("visible").toBool(), 3000);

        QTest::keyClick(m_window, Qt::Key_F1);
        QObject* help = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((help = openPopupDeep(QStringLiteral("keyboardHelpSheet"))), 3000);
        QTest::qWait(500);
        QQuickItem* keys = inPopup(help, QStringLiteral("keyboardHelpList"));
        QVERIFY(keys);
        wheel(keys);
        QTRY_VERIFY_WITH_TIMEOUT(keys->property("contentY").toReal() > 20, 2000);
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!help->property("visible").toBool(), 3000);
    }

    // The mouse's Back button goes back as the page's back button does.
    void mouseBackButtonGoesBack() {
        AppRouter::instance()->goBranch(0);
        AppRouter::instance()->go(QStringLiteral("/dashboard"));
        QVERIFY(waitForLocation(QStringLiteral("/dashboard")));
        AppRouter::instance()->openNamed(QStringLiteral("course/:CourseId"),
                                         {{QStringLiteral("CourseId"), 4}});
        QQuickItem* course = waitForItem(QStringLiteral("coursePage"));
        QVERIFY(course);
        const QPoint middle =
            course->mapToScene(QPointF(course->width() / 2, course->height() / 2)).toPoint();
        QTest::mouseClick(m_window, Qt::BackButton, {}, middle);
        QVERIFY(waitForLocation(QStringLiteral("/dashboard")));
    }

    void cleanupTestCase() { stopAll(); }
};

NIVARO_E2E_MAIN(TstE2eKeyboard)
#include "tst_e2e_keyboard.moc"
