// The course page and the exam group page against the demo service, as a student goes through
// them: from the dashboard into a course, a meeting and its booklets and back again; the four
// pages of a meeting and the course's three lists; an exam group opened from the academy, whose
// entrance card is saved through the download service; and a free group bought on its page, whose
// online exam reloads the group when it is closed.
//
// The demo student 09120000002 owns course 3 whole, meeting 402 of course 4, and exam group 26
// (held in person); group 25 is free and online, and every meeting has all four contents.
#include "domains/business_repository/models/course_detail.h"
#include "modules/course/cubit/course_content_cubit.h"
#include "modules/course/cubit/course_cubit.h"
#include "modules/exam/cubit/exam_cubit.h"
#include "navigation/router/app_router.h"
#include "platform/platform_services.h"
#include "ui_kit/controls/snack_bar.h"

#include <QDir>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>

#include "e2e_test.h"
#include "main/qml_plugins.h"

using namespace nivaro;
using namespace nivaro::e2e;

namespace {
const int ownedMeeting = 402;
const QString coursePage = QStringLiteral("/dashboard/course/4");

QQuickItem* byAccessibleName(QQuickItem* from, const QString& name) {
    if (!from || !from->isVisible())
        return nullptr;
    if (from->property("accessibleName").toString() == name)
        return from;
    const QList<QQuickItem*> children = from->childItems();
    for (QQuickItem* child : children)
        if (QQuickItem* found = byAccessibleName(child, name))
            return found;
    return nullptr;
}
} // namespace

class TstE2eCourse : public E2eTest {
    Q_OBJECT
    QList<QUrl> m_opened;
    // Where the course page stood when a content card was tapped.
    qreal m_scrollAtTap = -1;

    RoutePage current() const { return AppRouter::instance()->currentPage(); }

    // Waits for a content page's state holder to finish its load; the page, or nullptr.
    QQuickItem* loadedContentPage(const QString& name) {
        QQuickItem* page = waitForItem(name);
        auto* cubit = page ? page->findChild<CourseContentCubit*>() : nullptr;
        if (!cubit || !QTest::qWaitFor([&] { return !cubit->state().loading; }, 10000) ||
            cubit->state().pageStatus != ContentPageStatus::filled)
            return nullptr;
        QTest::qWait(500); // pictures and the page's entrance
        return page;
    }

    // The course page of course 4 once loaded, opened from its dashboard card.
    CourseCubit* openCourseFromTheDashboard() {
        AppRouter::instance()->goBranch(0);
        if (!waitForLocation(QStringLiteral("/dashboard")) || !noNotice())
            return nullptr;
        QQuickItem* card = nullptr;
        if (!QTest::qWaitFor(
                [&] {
                    return (card = findItem(item(QStringLiteral("dashboardList")),
                                            QStringLiteral("course:4"))) != nullptr;
                },
                10000))
            return nullptr;
        bringIntoView(card);
        click(card);
        if (!waitForLocation(coursePage))
            return nullptr;
        QQuickItem* page = waitForItem(QStringLiteral("coursePage"));
        auto* cubit = page ? page->findChild<CourseCubit*>() : nullptr;
        if (!cubit ||
            !QTest::qWaitFor([&] { return !cubit->state().loading && cubit->state().hasDetail(); }, 10000))
            return nullptr;
        QTest::qWait(500);
        return cubit;
    }

    // Scrolls the course page so that `target` stands in its upper half, clear of the purchase bar
    // that covers the page's foot.
    void showOnCoursePage(QQuickItem* target) {
        QQuickItem* scroller = item(QStringLiteral("courseScroller"));
        auto* content = scroller ? scroller->property("contentItem").value<QQuickItem*>() : nullptr;
        if (!content)
            return;
        const qreal at = target->mapToItem(content, QPointF(0, 0)).y();
        const qreal end =
            std::max<qreal>(0, scroller->property("contentHeight").toReal() - scroller->height());
        scroller->setProperty("contentY", std::clamp<qreal>(at - scroller->height() / 3, 0, end));
        QTest::qWait(150);
    }

    // Closes a dialog or sheet and waits until it has faded out (until then it takes the taps).
    void closePopup(QObject* popup) {
        QVERIFY(popup);
        QMetaObject::invokeMethod(popup, "close");
        QTRY_VERIFY(!popup->property("visible").toBool());
    }

    // The tile of a meeting on the course page (its head, "tileHead", is its first child).
    QQuickItem* meetingTile(CourseCubit* cubit, int meetingId) {
        QString name;
        for (const CourseMeeting& m : cubit->state().courseMeetings)
            if (m.id == meetingId)
                name = m.name;
        QQuickItem* head =
            name.isEmpty() ? nullptr : byAccessibleName(item(QStringLiteral("meetings")), name);
        return head ? head->parentItem() : nullptr;
    }

    // The tile of a meeting on the course page, opened.
    QQuickItem* openMeetingTile(CourseCubit* cubit, int meetingId) {
        QQuickItem* tile = meetingTile(cubit, meetingId);
        QQuickItem* head = tile ? findItem(tile, QStringLiteral("tileHead")) : nullptr;
        if (!head)
            return nullptr;
        if (!tile->property("expanded").toBool()) {
            showOnCoursePage(head);
            click(head);
            if (!QTest::qWaitFor([&] { return tile->property("expanded").toBool(); }, 3000))
                return nullptr;
            QTest::qWait(300);
        }
        return tile;
    }

    // Taps a content card ("جزوه", "تکلیف", "ویدیوها", "کوییز") of the opened meeting tile.
    bool openContent(CourseCubit* cubit, const QString& label, const QString& route) {
        QQuickItem* tile = openMeetingTile(cubit, ownedMeeting);
        QQuickItem* card = tile ? byAccessibleName(tile, label) : nullptr;
        if (!card)
            return false;
        showOnCoursePage(card);
        m_scrollAtTap = item(QStringLiteral("courseScroller"))->property("contentY").toReal();
        click(card);
        return QTest::qWaitFor([&] { return current().name == route; }, 5000);
    }

    // Closes the service's notice when it is open, and waits until it has faded out: taps meant
    // for the page would land on it meanwhile.
    bool noNotice() {
        return closeNotice() &&
               QTest::qWaitFor([&] { return !item(QStringLiteral("noticeCloseButton")); }, 3000);
    }

    // The back button of the page on top, as the student taps it.
    void tapBack(QQuickItem* page) {
        QQuickItem* back = findItem(page, QStringLiteral("backButton"));
        QVERIFY(back);
        click(back);
    }

private slots:
    void initTestCase() {
        QVERIFY(startServiceAndClient());
        // Files and addresses the client hands to the system are kept here instead.
        Platform::setOpener(std::make_unique<RecordingOpener>(&m_opened));
        // The dashboard answers slowly; meanwhile the student opens the profile tab. The service's
        // notice waits there until the dashboard is on screen again.
        QVERIFY(injectFault(
            {{"path", "/v1/Contents/AppContents"}, {"kind", "slow"}, {"delayMs", 1500}, {"count", 1}}));
        QVERIFY(signIn());
        AppRouter::instance()->goBranch(3); // the profile tab, as its destination does
        QVERIFY(waitForLocation(QStringLiteral("/profile")));
        QTest::qWait(2500); // the answer has arrived behind the profile tab
        QVERIFY(!openPopup(QStringLiteral("modalDialog")));
        AppRouter::instance()->goBranch(0);
        QVERIFY(waitForLocation(QStringLiteral("/dashboard")));
        QTRY_VERIFY_WITH_TIMEOUT(openPopup(QStringLiteral("modalDialog")), 5000);
        QTest::qWait(400);
        QVERIFY(noNotice());
    }

    // Dashboard → course → a meeting → its booklets → back, back: each back lands on the page the
    // student left, as it was (the same page, not read again, at the same scroll position).
    void dashboardCourseMeetingBookletsAndBack() {
        CourseCubit* cubit = openCourseFromTheDashboard();
        QVERIFY(cubit);
        QCOMPARE(int(cubit->state().coursePageStatus), int(CoursePageStatus::filled));
        QVERIFY(!cubit->state().courseDetail->studentAccessToCourse.isAccessToEntireCourse);
        QVERIFY(item(QStringLiteral("purchaseBar")));
        shot(QStringLiteral("course-page"));

        QQuickItem* info = waitForItem(QStringLiteral("courseInfoButton"));
        QVERIFY(info);
        click(info);
        QTRY_VERIFY_WITH_TIMEOUT(openPopup(QStringLiteral("courseInfoDialog")), 5000);
        QTest::qWait(500);
        shot(QStringLiteral("course-info-dialog"));
        closePopup(openPopup(QStringLiteral("courseInfoDialog")));

        // A meeting the student has not bought shows its price and "خرید جلسه"; the bought one
        // its four contents.
        QVERIFY(openMeetingTile(cubit, 401));
        QQuickItem* tile = openMeetingTile(cubit, ownedMeeting);
        QVERIFY(tile);
        QVERIFY(!findItem(tile, QStringLiteral("meetingPurchaseButton")));
        shot(QStringLiteral("course-meetings"));
        QObject* scroller = item(QStringLiteral("courseScroller"));
        QVERIFY(scroller);
        const int keyOfCourse = current().key;

        QVERIFY(openContent(cubit, QStringLiteral("جزوه"),
                            QStringLiteral("course-meeting-booklet/:CourseMeetingId")));
        QCOMPARE(AppRouter::instance()->location(),
                 coursePage + QStringLiteral("/course-meeting-booklet/402?CourseId=4"));
        QQuickItem* booklets = loadedContentPage(QStringLiteral("courseMeetingBookletPage"));
        QVERIFY(booklets);
        QVERIFY(findItem(booklets, QStringLiteral("bookletCard")));
        shot(QStringLiteral("meeting-booklets"));

        tapBack(booklets);
        QVERIFY(waitForLocation(coursePage));
        QCOMPARE(current().key, keyOfCourse);
        QQuickItem* page = waitForItem(QStringLiteral("coursePage"));
        QVERIFY(page);
        QCOMPARE(page->findChild<CourseCubit*>(), cubit);
        QVERIFY2(qAbs(scroller->property("contentY").toReal() - m_scrollAtTap) < 1,
                 qPrintable(QString::number(scroller->property("contentY").toReal())));
        // The meeting the student opened is still open.
        QQuickItem* stillOpen = meetingTile(cubit, ownedMeeting);
        QVERIFY(stillOpen && stillOpen->property("expanded").toBool());

        tapBack(page);
        QVERIFY(waitForLocation(QStringLiteral("/dashboard")));
        QVERIFY(waitForItem(QStringLiteral("dashboardList")));
        QCOMPARE(AppRouter::instance()->stack(0).size(), 1);
    }

    // The other three pages of a meeting, each opened from its card and left by its back button.
    void meetingPages_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("itemName");
        QTest::newRow("videos") << "ویدیوها"
                                << "Course-meeting-video/:CourseMeetingId"
                                << "courseMeetingVideoPage"
                                << "meetingVideoCard";
        QTest::newRow("homework") << "تکلیف"
                                  << "Course-meeting-homework/:CourseMeetingId"
                                  << "courseMeetingHomeworkPage"
                                  << "homeworkCard";
        QTest::newRow("quizzes") << "کوییز"
                                 << "Course-meeting-quiz/:CourseMeetingId"
                                 << "courseMeetingQuizPage"
                                 << "quizListTile";
    }
    void meetingPages() {
        QFETCH(QString, label);
        QFETCH(QString, route);
        QFETCH(QString, page);
        QFETCH(QString, itemName);
        QQuickItem* shownCourse = AppRouter::instance()->location() == coursePage
                                      ? waitForItem(QStringLiteral("coursePage"))
                                      : nullptr;
        CourseCubit* cubit =
            shownCourse ? shownCourse->findChild<CourseCubit*>() : openCourseFromTheDashboard();
        QVERIFY(cubit);
        QVERIFY(openContent(cubit, label, route));
        QQuickItem* shown = loadedContentPage(page);
        QVERIFY(shown);
        QQuickItem* first = findItem(shown, itemName);
        QVERIFY2(first, qPrintable(itemName));
        shot(QStringLiteral("meeting-") + QTest::currentDataTag());

        if (itemName == QLatin1String("quizListTile")) {
            QQuickItem* head = findItem(first, QStringLiteral("tileHead"));
            click(head);
            QQuickItem* tile = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((tile = findItem(shown, QStringLiteral("quizTile"))) != nullptr, 3000);
            QTest::qWait(400);
            shot(QStringLiteral("meeting-quiz-open"));
            // The sheet opens from "دانلود سوال ها" once the results are open; the demo quizzes are
            // not taken yet, so it is opened here as that button opens it.
            QObject* sheet = tile->findChild<QObject*>(QStringLiteral("quizDownloadSheet"));
            QVERIFY(sheet);
            QMetaObject::invokeMethod(sheet, "show");
            QTRY_VERIFY_WITH_TIMEOUT(sheet->property("opened").toBool(), 3000);
            QTest::qWait(500);
            shot(QStringLiteral("quiz-download-sheet"));
            closePopup(sheet);
        }
        tapBack(shown);
        QVERIFY(waitForLocation(coursePage));
    }

    // The course's three lists, opened from the student's lists in the academy.
    void courseLists_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("page");
        QTest::newRow("booklets") << "my-booklets"
                                  << "CourseBooklets/:courseBookletsId"
                                  << "courseBookletsId"
                                  << "courseBookletsPage";
        QTest::newRow("homeworks") << "my-Homework"
                                   << "course-Homeworks/:courseHomeworksId"
                                   << "courseHomeworksId"
                                   << "courseHomeworksPage";
        QTest::newRow("quizzes") << "my-quiz"
                                 << "course-Quizzes/:courseQuizzesId"
                                 << "courseQuizzesId"
                                 << "courseQuizzesPage";
    }
    void courseLists() {
        QFETCH(QString, list);
        QFETCH(QString, route);
        QFETCH(QString, param);
        QFETCH(QString, page);
        AppRouter::instance()->goNamed(QStringLiteral("/academy"));
        QVERIFY(waitForLocation(QStringLiteral("/academy")));
        AppRouter::instance()->pushNamed(list);
        QVERIFY(waitForLocation(QStringLiteral("/academy/") + list));
        AppRouter::instance()->pushNamed(route, {{param, 3}});
        QQuickItem* shown = loadedContentPage(page);
        QVERIFY(shown);
        QVERIFY(findItem(shown, QStringLiteral("contentSection")));
        shot(QStringLiteral("course-") + QTest::currentDataTag());
        tapBack(shown);
        QVERIFY(waitForLocation(QStringLiteral("/academy/") + list));
    }

    // An exam group opened from "آزمون های من" stays in the academy tab; its entrance card is
    // saved in Downloads under the student's number and opened; back returns to the list.
    void examGroupFromTheAcademy() {
        AppRouter::instance()->goNamed(QStringLiteral("/academy"));
        QVERIFY(waitForLocation(QStringLiteral("/academy")));
        AppRouter::instance()->pushNamed(QStringLiteral("my-Exams"));
        QQuickItem* list = waitForItem(QStringLiteral("myExamsPage"));
        QVERIFY(list);
        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = findItem(list, QStringLiteral("examGroup:26"))) != nullptr, 10000);
        click(card);
        // On the academy's stack, above the list (its location is the route's own path).
        QTRY_COMPARE_WITH_TIMEOUT(current().name, QStringLiteral("exam/:examId"), 5000);
        QCOMPARE(AppRouter::instance()->currentBranch(), 2);
        QCOMPARE(AppRouter::instance()->stack(2).size(), 3); // academy, my exams, the group
        QCOMPARE(current().params.value(QStringLiteral("examId")).toString(), QStringLiteral("26"));
        QQuickItem* page = waitForItem(QStringLiteral("examPage"));
        QVERIFY(page);
        auto* cubit = page->findChild<ExamCubit*>();
        QVERIFY(cubit);
        QTRY_VERIFY_WITH_TIMEOUT(!cubit->state().loading && cubit->state().hasDetail(), 10000);
        QCOMPARE(int(cubit->state().examPageStatus), int(ExamPageStatus::filled));
        QVERIFY(!cubit->state().showPurchaseBar());
        QTest::qWait(500);
        shot(QStringLiteral("exam-group-page"));

        click(waitForItem(QStringLiteral("tileHead")));
        QQuickItem* tile = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tile = item(QStringLiteral("examContentTile"))) != nullptr, 3000);
        QTest::qWait(400);
        bringIntoView(tile);
        shot(QStringLiteral("exam-group-tile"));

        // Held in person: "کارت ورود به جلسه" saves the card (the last four digits of 09120000002).
        QCOMPARE(int(cubit->tileAction(0)), int(ExamTileAction::EntranceCard));
        const QDir downloads(home()->filePath(QStringLiteral("Downloads")));
        m_opened.clear();
        QQuickItem* enter = findItem(tile, QStringLiteral("tileActionButton"));
        QVERIFY(enter);
        click(enter);
        QTRY_COMPARE_WITH_TIMEOUT(m_opened.size(), 1, 10000);
        const QStringList cards =
            downloads.entryList({QStringLiteral("Entrance_card__2_*.jpeg")}, QDir::Files);
        QCOMPARE(cards.size(), 1);
        QCOMPARE(m_opened.constFirst().toLocalFile(), downloads.filePath(cards.constFirst()));
        QTRY_COMPARE(cubit->state().busyOnlineExamId, 0);

        // The exam's files, in the sheet "دانلود سوالات" opens once its results are open (the
        // demo exam is not taken yet, so the sheet is opened here as that button opens it).
        QObject* sheet = page->findChild<QObject*>(QStringLiteral("questionDownloadSheet"));
        QVERIFY(sheet);
        sheet->setProperty("exam", cubit->state().subExamList().constFirst());
        QMetaObject::invokeMethod(sheet, "show");
        QTRY_VERIFY_WITH_TIMEOUT(sheet->property("opened").toBool(), 3000);
        QTest::qWait(500);
        shot(QStringLiteral("exam-download-sheet"));
        closePopup(sheet);

        click(waitForItem(QStringLiteral("infoButton")));
        QTRY_VERIFY_WITH_TIMEOUT(openPopup(QStringLiteral("examInfoDialog")), 5000);
        QTest::qWait(500);
        shot(QStringLiteral("exam-info-dialog"));
        closePopup(openPopup(QStringLiteral("examInfoDialog")));

        tapBack(page);
        QVERIFY(waitForLocation(QStringLiteral("/academy/my-Exams")));
        QCOMPARE(AppRouter::instance()->currentBranch(), 2);
    }

    // A free group bought from its bar: the order is settled at once, the group is read again and
    // the notice shows; the exam it opens is online, and closing that page reads the group again.
    void freeGroupBoughtThenItsOnlineExamReloads() {
        // From the academy's list, where the last flow ended (the dashboard may show its notice).
        AppRouter::instance()->pushNamed(QStringLiteral("exam/:examId"), {{QStringLiteral("examId"), 25}});
        QTRY_COMPARE_WITH_TIMEOUT(current().params.value(QStringLiteral("examId")).toString(),
                                  QStringLiteral("25"), 5000);
        QQuickItem* page = waitForItem(QStringLiteral("examPage"));
        QVERIFY(page);
        auto* cubit = page->findChild<ExamCubit*>();
        QVERIFY(cubit);
        QTRY_VERIFY_WITH_TIMEOUT(!cubit->state().loading && cubit->state().hasDetail(), 10000);
        QVERIFY(cubit->state().examDetail->isFree);
        QVERIFY(cubit->state().showPurchaseBar());
        QQuickItem* bar = waitForItem(QStringLiteral("purchaseBar"));
        QVERIFY(bar);
        QTest::qWait(400);
        shot(QStringLiteral("exam-group-free"));

        QSignalSpy notices(SnackBar::instance(), &SnackBar::shown);
        click(findItem(bar, QStringLiteral("purchaseButton")));
        QTRY_VERIFY_WITH_TIMEOUT(!cubit->state().showPurchaseBar(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!notices.isEmpty(), 5000);
        QCOMPARE(notices.constLast().at(0).toString(), QStringLiteral("خرید شما با موفقیت انجام شد!"));
        QCOMPARE(int(cubit->tileAction(0)), int(ExamTileAction::EnterOnline));
        QTest::qWait(300);
        shot(QStringLiteral("exam-group-bought"));

        click(waitForItem(QStringLiteral("tileHead")));
        QQuickItem* enter = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((enter = item(QStringLiteral("tileActionButton"))) != nullptr, 3000);
        QTest::qWait(300);
        bringIntoView(enter);
        const int keyOfGroup = current().key;
        QCOMPARE(enter->property("text").toString(), QStringLiteral("ورود به آزمون"));
        click(enter);
        QTRY_COMPARE_WITH_TIMEOUT(current().name, QStringLiteral("online-exam/:refId"), 10000);
        const int versionBefore = cubit->state().detailVersion;
        QVERIFY(AppRouter::instance()->pop());
        QCOMPARE(current().key, keyOfGroup);
        QTRY_VERIFY_WITH_TIMEOUT(cubit->state().detailVersion > versionBefore, 10000);
    }

    void cleanupTestCase() { stopAll(); }
};

NIVARO_E2E_MAIN(TstE2eCourse)

#include "tst_e2e_course.moc"
