// A whole short exam in the window against the demo service, as a student goes through it: the
// exam group's "ورود به آزمون", the introduction, answers chosen, changed and cleared while the
// service fails or cuts answers off for a while, the answer sheet (also from the keyboard), a
// finalize the service refuses and the one it takes; then what the service holds is read back.
// A two-booklet exam shows its first booklet's limits and the move to the second.
#include "e2e_test.h"

#include "domains/business_repository/business_repository.h"
#include "domains/exam_repository/exam_repository.h"
#include "domains/user_repository/user_repository.h"
#include "modules/exam/cubit/exam_cubit.h"
#include "modules/online_exam/cubit/online_exam_cubit.h"
#include "navigation/context_extentions.h"
#include "navigation/router/app_router.h"
#include "platform/platform_services.h"
#include "task_runner.h"
#include "ui_kit/controls/snack_bar.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QMap>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace nivaro;
using namespace nivaro::e2e;
using nivaro::test::runTask;

namespace {
const QString answerPath = QStringLiteral("/OnlineExams/StudentMultipleChoiceAnswers/AddOrUpdate");
const QString finalizePath = QStringLiteral("/OnlineExams/StudentOnlineExams/Finalize");
// Every booklet of the demo's exams lasts this long: the first flow ends well within it, the
// second waits for it once to see the second booklet start.
constexpr int examSeconds = 75;

void collect(QQuickItem* from, const QString& name, QList<QQuickItem*>* out) {
    if (!from || !from->isVisible())
        return;
    if (from->objectName() == name)
        out->append(from);
    const QList<QQuickItem*> children = from->childItems();
    for (QQuickItem* child : children)
        collect(child, name, out);
}

// Every visible item of that name under `from`, in tree order.
QList<QQuickItem*> allItems(QQuickItem* from, const QString& name) {
    QList<QQuickItem*> out;
    collect(from, name, &out);
    return out;
}

// The answers the exam's questions carry, by question id.
QMap<int, int> savedAnswers(const exam::Exam& e) {
    QMap<int, int> out;
    for (const exam::ExamQuestion& q : e.questions)
        if (q.answer)
            out.insert(q.id, q.answer->selectedOption);
    return out;
}
} // namespace

class TstE2eExam : public E2eTest {
    Q_OBJECT
    ExamCubit* m_group = nullptr;
    // Files the client handed to the system (kept here instead of opened).
    QList<QUrl> m_opened;

    OnlineExamCubit* cubit() {
        QQuickItem* page = item(QStringLiteral("onlineExamPage"));
        return page ? qobject_cast<OnlineExamCubit*>(page->property("cubit").value<QObject*>()) : nullptr;
    }
    // The page of question `index` (0-based) as the question pages hold it.
    QQuickItem* questionPage(int index) {
        QQuickItem* pages = item(QStringLiteral("questionPages"));
        QVariant page;
        if (pages)
            QMetaObject::invokeMethod(pages, "itemAtIndex", Q_RETURN_ARG(QVariant, page),
                                      Q_ARG(QVariant, index));
        return qvariant_cast<QQuickItem*>(page);
    }
    // Waits until question `index` is the one on screen, its slide over.
    bool onQuestion(int index) {
        OnlineExamCubit* c = cubit();
        QQuickItem* pages = item(QStringLiteral("questionPages"));
        if (!c || !pages ||
            !QTest::qWaitFor(
                [&] { return c->state().currentPage == index && !pages->property("moving").toBool(); },
                10000))
            return false;
        QTest::qWait(300);
        QQuickItem* page = questionPage(index);
        return page && qAbs(page->mapToItem(pages, QPointF(0, 0)).x()) < 1;
    }
    // Whether question `index` fills the question card, and its neighbours are out of sight.
    bool showsOnly(int index) {
        QQuickItem* pages = item(QStringLiteral("questionPages"));
        QQuickItem* page = questionPage(index);
        if (!pages || !page || qAbs(page->mapToItem(pages, QPointF(0, 0)).x()) >= 1 ||
            qAbs(page->width() - pages->width()) >= 1)
            return false;
        for (int other : {index - 1, index + 1}) {
            QQuickItem* o = other >= 0 ? questionPage(other) : nullptr;
            if (o && o->isVisible() && qAbs(o->mapToItem(pages, QPointF(0, 0)).x()) < pages->width() - 1)
                return false;
        }
        return true;
    }
    // The notices on screen now.
    int noticesOnScreen() {
        return int(allItems(m_window->contentItem(), QStringLiteral("snackBarNotice")).size());
    }
    // Chooses `option` on the question on screen, as a click on its choice.
    void choose(int index, int option) {
        QQuickItem* page = questionPage(index);
        QQuickItem* choice = page ? findItem(page, QStringLiteral("option%1").arg(option)) : nullptr;
        QVERIFY2(choice, qPrintable(QStringLiteral("choice %1 of question %2").arg(option).arg(index + 1)));
        bringIntoView(choice);
        click(choice);
    }
    QString markOf(int index) {
        QQuickItem* page = questionPage(index);
        QQuickItem* mark = page ? findItem(page, QStringLiteral("saveMark")) : nullptr;
        return mark ? mark->property("text").toString() : QString();
    }
    bool snackShown(QSignalSpy& spy, const QString& text, int timeoutMs = 5000) {
        return QTest::qWaitFor(
            [&] {
                for (const QList<QVariant>& s : spy)
                    if (s.at(0).toString() == text)
                        return true;
                return false;
            },
            timeoutMs);
    }

    // The student's own online exam group, as the client's repositories read it.
    int onlineGroup() {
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

    // The student's online exam group opened by its route, and its exam of meeting `meeting`
    // entered through "ورود به آزمون"; the exam view once its questions and time are in.
    QQuickItem* enterExam(int meeting) {
        const int group = onlineGroup();
        if (!group) {
            qWarning("the student owns no online exam group");
            return nullptr;
        }
        // From the academy tab's "آزمون های من", as its card does (the dashboard would bring
        // its notice up again).
        AppRouter::instance()->goNamed(QStringLiteral("/academy"));
        AppRouter::instance()->pushNamed(QStringLiteral("my-Exams"));
        if (!waitForItem(QStringLiteral("myExamsPage")))
            return nullptr;
        AppRouter::instance()->pushNamed(QStringLiteral("exam/:examId"),
                                         {{QStringLiteral("examId"), QString::number(group)}});
        QQuickItem* groupPage = waitForItem(QStringLiteral("examPage"));
        m_group = groupPage ? groupPage->findChild<ExamCubit*>() : nullptr;
        if (!m_group || !QTest::qWaitFor([&] { return !m_group->state().loading; }, 10000)) {
            qWarning("the exam group page did not load");
            return nullptr;
        }
        QTest::qWait(400);
        int index = -1;
        const QList<SubExam> exams = m_group->state().subExams;
        for (int i = 0; i < exams.size(); ++i)
            if (exams.at(i).onlineExamId / 10 % 100 == meeting)
                index = i;
        const QList<QQuickItem*> tiles = allItems(groupPage, QStringLiteral("examTile"));
        if (index < 0 || index >= tiles.size()) {
            qWarning() << "no tile for the exam of meeting" << meeting;
            return nullptr;
        }
        QQuickItem* head = findItem(tiles.at(index), QStringLiteral("tileHead"));
        bringIntoView(head);
        click(head);
        QQuickItem* enter = nullptr;
        if (!QTest::qWaitFor(
                [&] { return (enter = findItem(tiles.at(index), QStringLiteral("tileActionButton"))); },
                5000)) {
            qWarning("the exam's tile did not open");
            shot(QStringLiteral("tile-not-open"));
            return nullptr;
        }
        QTest::qWait(400);
        bringIntoView(enter);
        if (enter->property("text").toString() != QStringLiteral("ورود به آزمون")) {
            qWarning() << "the tile offers" << enter->property("text").toString();
            return nullptr;
        }
        // A notice of the test before (a saved report) may still lie over the bottom of the page.
        (void)QTest::qWaitFor([&] { return !item(QStringLiteral("snackBarNotice")); }, 6000);
        click(enter);
        QQuickItem* exam = waitForItem(QStringLiteral("examView"));
        OnlineExamCubit* c = cubit();
        if (!exam || !c || !QTest::qWaitFor([&] { return c->state().examTiming.has_value(); }, 10000)) {
            qWarning() << "the exam did not open:" << AppRouter::instance()->location();
            shot(QStringLiteral("exam-not-open"));
            return nullptr;
        }
        return exam;
    }
    // Waits until the popup of that name has closed and its closing animation is over.
    bool closed(const QString& name, int timeoutMs = 5000) {
        const bool gone = QTest::qWaitFor([&] { return !openPopup(name); }, timeoutMs);
        QTest::qWait(300);
        return gone;
    }

    // The introduction that opens with the exam, looked at and closed with "بستن".
    bool closeIntroduction(const QString& shotName) {
        QObject* dialog = nullptr;
        if (!QTest::qWaitFor([&] { return (dialog = openPopup(QStringLiteral("examDescriptionDialog"))); },
                             5000))
            return false;
        QTest::qWait(400);
        shot(shotName);
        click(inPopup(dialog, QStringLiteral("descriptionClose")));
        return closed(QStringLiteral("examDescriptionDialog"));
    }
    // The answer sheet, opened by its entry in the bottom bar, with every lesson opened.
    QObject* openSheet() {
        if (!openPopup(QStringLiteral("examOverviewSheet")))
            click(item(QStringLiteral("answerSheetEntry")));
        QObject* sheet = nullptr;
        if (!QTest::qWaitFor([&] { return (sheet = openPopup(QStringLiteral("examOverviewSheet"))); }, 5000))
            return nullptr;
        QTest::qWait(400);
        auto* content = sheet->property("contentItem").value<QQuickItem*>();
        for (bool opened = true; opened;) {
            opened = false;
            for (QQuickItem* head : allItems(content, QStringLiteral("tileHead")))
                if (!head->parentItem()->property("expanded").toBool()) {
                    bringIntoView(head);
                    click(head);
                    QTest::qWait(400);
                    opened = true;
                    break;
                }
        }
        return sheet;
    }
    // What the answer sheet shows as the answer of question `number` (1-based).
    QString sheetChoice(QObject* sheet, int number) {
        QQuickItem* row = inPopup(sheet, QStringLiteral("sheetQuestion%1").arg(number));
        QQuickItem* choice = row ? findItem(row, QStringLiteral("sheetChoice")) : nullptr;
        return choice ? choice->property("text").toString() : QStringLiteral("(no row)");
    }
    // The answer sheet's row of question `number` (1-based), tapped; the sheet closes on it.
    bool openFromSheet(int number) {
        QObject* sheet = openSheet();
        QQuickItem* row = sheet ? inPopup(sheet, QStringLiteral("sheetQuestion%1").arg(number)) : nullptr;
        if (!row)
            return false;
        bringIntoView(row);
        click(row);
        return closed(QStringLiteral("examOverviewSheet")) && onQuestion(number - 1);
    }
    // The tile of the group page's exam whose online exam is `onlineExamId`: its way in.
    std::optional<ExamTileAction::Value> tileActionOf(int onlineExamId) {
        if (!QTest::qWaitFor([&] { return !m_group->state().loading && !m_group->state().refreshing; },
                             10000))
            return std::nullopt;
        const QList<SubExam> exams = m_group->state().subExams;
        for (int i = 0; i < exams.size(); ++i)
            if (exams.at(i).onlineExamId == onlineExamId)
                return m_group->tileAction(i);
        return std::nullopt;
    }

private slots:
    void initTestCase() {
        QVERIFY(startServiceAndClient({QStringLiteral("--exam-seconds"), QString::number(examSeconds)}));
        QVERIFY(signIn());
        // The dashboard's notice comes once, over whatever page is open then.
        QTRY_VERIFY_WITH_TIMEOUT(openPopup(QStringLiteral("modalDialog")), 10000);
        QVERIFY(closeNotice());
    }

    // An exam of one booklet, as a student on a desktop goes through it: the introduction closed
    // by Escape and by Enter; the window resized, maximised and put full screen between answers
    // and while a question slides in, each digit key landing on the question on screen; answers
    // failing with one notice in all, kept above the bottom bar so that every tap on "بعدی"
    // counts; back asking first, naming the unanswered questions, and leaving finalizing nothing.
    void desktopExamThroughResizesFaultsAndBack() {
        QSignalSpy snacks(SnackBar::instance(), &SnackBar::shown);
        QVERIFY(enterExam(3));
        OnlineExamCubit* c = cubit();
        const int examId = c->state().exam->onlineExamId;
        QTRY_VERIFY_WITH_TIMEOUT(openPopup(QStringLiteral("examDescriptionDialog")), 5000);
        QTest::qWait(400);
        QTest::keyClick(m_window, Qt::Key_Escape);
        QVERIFY(closed(QStringLiteral("examDescriptionDialog")));
        click(item(QStringLiteral("descriptionButton")));
        QTRY_VERIFY_WITH_TIMEOUT(openPopup(QStringLiteral("examDescriptionDialog")), 5000);
        QTest::qWait(400);
        QTest::keyClick(m_window, Qt::Key_Return);
        QVERIFY(closed(QStringLiteral("examDescriptionDialog")));

        const QList<exam::ExamQuestion> qs = c->state().exam->questions;
        QVERIFY(qs.size() >= 6);
        const QSize ready = m_window->size();
        // Each step changes the window, then (after a digit key) changes it again mid-slide.
        const QList<std::function<void()>> changes{
            [&] { m_window->resize(1300, 900); },
            [&] { m_window->showMaximized(); },
            [&] {
                m_window->showNormal();
                m_window->resize(520, 700);
            },
            [&] { m_window->showFullScreen(); },
            [&] {
                m_window->showNormal();
                m_window->resize(ready);
            },
        };
        QVERIFY(onQuestion(0));
        for (int i = 0; i < changes.size(); ++i) {
            changes[i]();
            QTest::qWait(250);
            QVERIFY2(showsOnly(i),
                     qPrintable(QStringLiteral("question %1 after change %2").arg(i + 1).arg(i)));
            QCOMPARE(c->state().currentPage, i);
            QCOMPARE(item(QStringLiteral("previousButton"))->property("disabled").toBool(), i == 0);
            if (i == 1)
                shot(QStringLiteral("h32b-exam-maximised"));
            QTest::keyClick(m_window, Qt::Key_2);
            QTRY_COMPARE_WITH_TIMEOUT(c->shownOption(qs[i].id), 2, 3000);
            QTest::qWait(60); // the next question is sliding in
            changes[(i + 2) % changes.size()]();
            QVERIFY(onQuestion(i + 1));
            QVERIFY2(showsOnly(i + 1), qPrintable(QStringLiteral("question %1 after a slide").arg(i + 2)));
        }
        QTRY_COMPARE_WITH_TIMEOUT(c->pendingAnswers(), 0, 5000);
        for (int i = 0; i < changes.size(); ++i)
            QCOMPARE(c->shownOption(qs[i].id), 2);
        QCOMPARE(c->shownOption(qs[changes.size()].id), 0);

        // Answers failing: one notice while the student goes on choosing and moving; it never
        // covers the bottom bar, in a narrow window or a wide one.
        for (const int width : {400, 1000}) {
            m_window->resize(width, 800);
            QVERIFY(openFromSheet(1));
            QTRY_VERIFY_WITH_TIMEOUT(noticesOnScreen() == 0, 10000);
            snacks.clear();
            QVERIFY(injectFault({{"path", answerPath}, {"kind", "status"}, {"status", 500}}));
            // Another choice than the one saved (the same again would clear it).
            const int option = width == 400 ? 3 : 1;
            int most = 0;
            for (int i = 0; i < 4; ++i) {
                choose(i, option);
                QTRY_COMPARE_WITH_TIMEOUT(markOf(i), QStringLiteral("ذخیره نشده"), 5000);
                QTest::qWait(150);
                most = std::max(most, noticesOnScreen());
                if (i == 1)
                    shot(QStringLiteral("h32b-notice-above-bar-%1").arg(width));
                click(item(QStringLiteral("nextButton")));
                QVERIFY2(onQuestion(i + 1), "a tap on «بعدی» was lost");
                most = std::max(most, noticesOnScreen());
            }
            QCOMPARE(most, 1);
            QCOMPARE(snacks.size(), 1);
            clearFaults();
            QTRY_COMPARE_WITH_TIMEOUT(c->pendingAnswers(), 0, 20000);
            for (int i = 0; i < 4; ++i)
                QCOMPARE(c->shownOption(qs[i].id), option);
        }
        m_window->resize(ready);

        // Back from the running exam asks first; "ماندن" and Escape stay, "خروج" leaves.
        const int unanswered = c->unansweredCount();
        QVERIFY(unanswered > 0);
        click(item(QStringLiteral("examBack")));
        QObject* leave = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((leave = openPopup(QStringLiteral("examLeaveDialog"))), 5000);
        QTest::qWait(400);
        QVERIFY(inPopup(leave, QStringLiteral("leaveText"))
                    ->property("text")
                    .toString()
                    .startsWith(QString::number(unanswered) + QStringLiteral(" سوال")));
        shot(QStringLiteral("h32b-exit-confirmation"));
        click(inPopup(leave, QStringLiteral("leaveStay")));
        QVERIFY(closed(QStringLiteral("examLeaveDialog")));
        QVERIFY(item(QStringLiteral("examView")));
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT((leave = openPopup(QStringLiteral("examLeaveDialog"))), 5000);
        QTest::qWait(400);
        QTest::keyClick(m_window, Qt::Key_Escape);
        QVERIFY(closed(QStringLiteral("examLeaveDialog")));
        QVERIFY(item(QStringLiteral("examView")));
        click(item(QStringLiteral("examBack")));
        QTRY_VERIFY_WITH_TIMEOUT((leave = openPopup(QStringLiteral("examLeaveDialog"))), 5000);
        QTest::qWait(400);
        click(inPopup(leave, QStringLiteral("leaveConfirm")));
        QTRY_VERIFY_WITH_TIMEOUT(!item(QStringLiteral("onlineExamPage")), 5000);
        QVERIFY(waitForItem(QStringLiteral("examPage")));
        QTRY_VERIFY_WITH_TIMEOUT(tileActionOf(examId) == ExamTileAction::EnterOnline, 10000);
    }

    // One exam from the group page to its end, with the service failing on the way.
    void wholeExamEndsWithTheLastChoices() {
        QSignalSpy snacks(SnackBar::instance(), &SnackBar::shown);
        QVERIFY(enterExam(2));
        OnlineExamCubit* c = cubit();
        const QString ref = c->refId();
        QVERIFY(closeIntroduction(QStringLiteral("01-description")));
        const QList<exam::ExamQuestion> qs = c->state().exam->questions;
        QVERIFY(qs.size() >= 6);
        const int last = int(qs.size()) - 1;
        QVERIFY(onQuestion(0));
        shot(QStringLiteral("02-question"));

        // Right to left: each label at the start with its value after it, the back button at the
        // top right and the question file's at the top left, a choice's badge before its text.
        const auto rect = [](QQuickItem* i) {
            return i ? i->mapRectToScene(QRectF(0, 0, i->width(), i->height())) : QRectF();
        };
        QQuickItem* first = questionPage(0);
        const QList<QPair<QQuickItem*, QQuickItem*>> leftToRight{
            {item(QStringLiteral("startTime")), item(QStringLiteral("startLabel"))},
            {item(QStringLiteral("countdownArea")), item(QStringLiteral("remainingLabel"))},
            {item(QStringLiteral("examPdf")), item(QStringLiteral("examBack"))},
            {findItem(first, QStringLiteral("optionText")), findItem(first, QStringLiteral("optionBadge"))}};
        for (const auto& [left, right] : leftToRight) {
            QVERIFY(left && right);
            QVERIFY2(
                rect(left).right() <= rect(right).left(),
                qPrintable(left->objectName() + QStringLiteral(" is not left of ") + right->objectName()));
        }

        // A choice is saved and the next question comes; back, the choice is changed.
        choose(0, 2);
        QVERIFY(onQuestion(1));
        choose(1, 3);
        QVERIFY(onQuestion(2));
        click(item(QStringLiteral("previousButton")));
        QVERIFY(onQuestion(1));
        QCOMPARE(markOf(1), QStringLiteral("ذخیره شد"));
        shot(QStringLiteral("03-saved"));
        choose(1, 1);
        QVERIFY(onQuestion(2));
        QCOMPARE(c->shownOption(qs[1].id), 1);

        // A slow answer shows that it is on its way; the same choice twice clears it, and the
        // page stays.
        QVERIFY(injectFault({{"path", answerPath}, {"kind", "slow"}, {"delayMs", 2500}, {"count", 1}}));
        choose(2, 4);
        QTRY_COMPARE_WITH_TIMEOUT(markOf(2), QStringLiteral("در حال ذخیره…"), 2000);
        shot(QStringLiteral("04-saving"));
        QVERIFY(onQuestion(3));
        click(item(QStringLiteral("previousButton")));
        QVERIFY(onQuestion(2));
        choose(2, 4);
        QTRY_COMPARE_WITH_TIMEOUT(c->pendingAnswers(), 0, 5000);
        QCOMPARE(c->shownOption(qs[2].id), 0);
        QTest::qWait(500);
        QCOMPARE(c->state().currentPage, 2);

        // The service fails on every answer: the choice stays on screen, marked unsaved, and is
        // changed while unsaved.
        click(item(QStringLiteral("nextButton")));
        QVERIFY(onQuestion(3));
        QVERIFY(injectFault({{"path", answerPath}, {"kind", "status"}, {"status", 500}}));
        choose(3, 1);
        QTRY_COMPARE_WITH_TIMEOUT(markOf(3), QStringLiteral("ذخیره نشده"), 5000);
        choose(3, 3);
        QTRY_COMPARE_WITH_TIMEOUT(markOf(3), QStringLiteral("ذخیره نشده"), 5000);
        QCOMPARE(c->state().currentPage, 3);
        QTest::qWait(400);
        shot(QStringLiteral("05-unsaved"));

        // The answer sheet from the keyboard follows the choices on screen.
        QTest::keyClick(m_window, Qt::Key_A);
        QTRY_VERIFY_WITH_TIMEOUT(openPopup(QStringLiteral("examOverviewSheet")), 5000);
        QObject* sheet = openSheet();
        QVERIFY(sheet);
        bringIntoView(findItem(inPopup(sheet, QStringLiteral("sheetLesson1")), QStringLiteral("tileHead")));
        shot(QStringLiteral("06-answer-sheet"));
        QCOMPARE(sheetChoice(sheet, 1), QStringLiteral("2"));
        QCOMPARE(sheetChoice(sheet, 2), QStringLiteral("1"));
        QCOMPARE(sheetChoice(sheet, 3), QStringLiteral("بدون پاسخ"));
        QCOMPARE(sheetChoice(sheet, 4), QStringLiteral("3"));
        QTest::keyClick(m_window, Qt::Key_Escape);
        QVERIFY(closed(QStringLiteral("examOverviewSheet"), 5000));

        // Finishing with an unsaved answer: it is tried once more, then named, and nothing is
        // finalized.
        click(item(QStringLiteral("finishExamTop")));
        QObject* confirm = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((confirm = openPopup(QStringLiteral("finishConfirmDialog"))), 5000);
        QTest::qWait(300);
        click(inPopup(confirm, QStringLiteral("finishConfirm")));
        QTRY_VERIFY_WITH_TIMEOUT(inPopup(confirm, QStringLiteral("unsavedText")), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!c->state().loading, 5000);
        QVERIFY(inPopup(confirm, QStringLiteral("unsavedText"))
                    ->property("text")
                    .toString()
                    .contains(QLatin1String("4")));
        QVERIFY(snackShown(snacks, QStringLiteral("پاسخ سوال ۴ هنوز ذخیره نشده است!")));
        QTest::qWait(300);
        shot(QStringLiteral("07-finish-unsaved"));
        click(inPopup(confirm, QStringLiteral("finishCancel")));
        QVERIFY(closed(QStringLiteral("finishConfirmDialog"), 5000));
        QVERIFY(!c->hasEnded());

        // The service comes back, cutting two more answers off first: the last choice is saved.
        clearFaults();
        QVERIFY(injectFault({{"path", answerPath}, {"kind", "drop"}, {"count", 2}}));
        QTRY_COMPARE_WITH_TIMEOUT(c->pendingAnswers(), 0, 20000);
        QCOMPARE(markOf(3), QStringLiteral("ذخیره شد"));

        // The question drawn as a picture, reached through the answer sheet.
        QVERIFY(openFromSheet(last + 1));
        QVERIFY(questionPage(last)->property("isPicture").toBool());
        QVERIFY(item(QStringLiteral("finishButton")));
        choose(last, 2);
        QTRY_COMPARE_WITH_TIMEOUT(c->pendingAnswers(), 0, 5000);
        QTest::qWait(500);
        QCOMPARE(c->state().currentPage, last); // the last question stays
        shot(QStringLiteral("08-picture-question"));

        // A finalize the service refuses: no success, the exam goes on.
        QVERIFY(injectFault({{"path", finalizePath}, {"kind", "status"}, {"status", 500}, {"count", 1}}));
        click(item(QStringLiteral("finishButton")));
        QTRY_VERIFY_WITH_TIMEOUT((confirm = openPopup(QStringLiteral("finishConfirmDialog"))), 5000);
        QTest::qWait(300);
        shot(QStringLiteral("09-finish-confirm"));
        click(inPopup(confirm, QStringLiteral("finishConfirm")));
        QVERIFY(closed(QStringLiteral("finishConfirmDialog"), 10000));
        QTest::qWait(1000);
        QVERIFY(!openPopup(QStringLiteral("examFinishDialog")));
        QVERIFY(!c->hasEnded());
        QVERIFY(c->isPolling());
        QVERIFY(item(QStringLiteral("examView")));

        shot(QStringLiteral("10-finalize-refused"));

        // Now it takes it (once the service's notice has gone from over the bottom bar): the
        // finished dialog, and "خروج" back to the group page.
        QTRY_VERIFY_WITH_TIMEOUT(!item(QStringLiteral("snackBarNotice")), 10000);
        click(item(QStringLiteral("finishButton")));
        QTRY_VERIFY_WITH_TIMEOUT((confirm = openPopup(QStringLiteral("finishConfirmDialog"))), 5000);
        QTest::qWait(300);
        click(inPopup(confirm, QStringLiteral("finishConfirm")));
        QObject* finished = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((finished = openPopup(QStringLiteral("examFinishDialog"))), 10000);
        QTest::qWait(400);
        shot(QStringLiteral("11-finished"));
        click(inPopup(finished, QStringLiteral("finishExit")));
        QTRY_VERIFY_WITH_TIMEOUT(!item(QStringLiteral("onlineExamPage")), 5000);
        QVERIFY(waitForItem(QStringLiteral("examPage")));

        // What the service holds: the last choices, and the exam closed for entry.
        const auto held = runTask(ContextExtentions::instance()->examRepo()->getExamData(ref));
        QVERIFY(held.value);
        const QMap<int, int> expected{{qs[0].id, 2}, {qs[1].id, 1}, {qs[3].id, 3}, {qs[last].id, 2}};
        QCOMPARE(savedAnswers(*held.value), expected);
        QTRY_VERIFY_WITH_TIMEOUT(tileActionOf(held.value->onlineExamId) == ExamTileAction::ResultButtons,
                                 10000);
    }

    // The finished exam's result report from its tile, as a student saves it: "مشاهده نتایج"
    // tapped twice at once fetches and saves one file, its progress and "لغو دانلود" on the tile
    // meanwhile; then a notice names the file, which is opened. Tapped again, the same file is
    // opened, not fetched a second time.
    void resultReportSavedOnceWithTwoTaps() {
        QVERIFY(m_group);
        QList<QUrl>& opened = m_opened;
        Platform::setOpener(std::make_unique<RecordingOpener>(&m_opened));
        QSignalSpy snacks(SnackBar::instance(), &SnackBar::shown);
        QQuickItem* groupPage = waitForItem(QStringLiteral("examPage"));
        QVERIFY(groupPage);
        QTRY_VERIFY_WITH_TIMEOUT(!m_group->state().loading && !m_group->state().refreshing, 10000);
        const QList<SubExam> exams = m_group->state().subExams;
        int index = -1;
        for (int i = 0; i < exams.size(); ++i)
            if (m_group->tileAction(i) == ExamTileAction::ResultButtons && exams.at(i).canUserAccessRes)
                index = i;
        QVERIFY2(index >= 0, "no exam with its results open");
        const QList<QQuickItem*> tiles = allItems(groupPage, QStringLiteral("examTile"));
        QVERIFY(index < tiles.size());
        QQuickItem* result = findItem(tiles.at(index), QStringLiteral("resultButton"));
        if (!result) {
            QQuickItem* head = findItem(tiles.at(index), QStringLiteral("tileHead"));
            bringIntoView(head);
            click(head);
            QTRY_VERIFY_WITH_TIMEOUT((result = findItem(tiles.at(index), QStringLiteral("resultButton"))),
                                     5000);
            QTest::qWait(400);
        }
        bringIntoView(result);
        QTest::qWait(200);

        const QDir downloads(home()->filePath(QStringLiteral("Downloads")));
        const QStringList pattern{QStringLiteral("quiz_result_*.pdf")};
        const int before = int(downloads.entryList(pattern, QDir::Files).size());
        const QString reportPath = QStringLiteral("/v1/OnlineExams/StudentOnlineExamResults/Report/*");
        // The service takes its time, so that the download can be seen on its way.
        QVERIFY(injectFault({{"path", reportPath}, {"kind", "slow"}, {"delayMs", 2500}, {"count", 1}}));
        click(result);
        click(result);
        QQuickItem* cancel = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((cancel = findItem(tiles.at(index), QStringLiteral("cancelDownload"))),
                                 2000);
        QCOMPARE(cancel->property("text").toString(), QStringLiteral("لغو دانلود"));
        QTest::qWait(300);
        shot(QStringLiteral("report-downloading"));

        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 15000);
        const QStringList saved = downloads.entryList(pattern, QDir::Files);
        QCOMPARE(saved.size(), before + 1);
        const QString name = QFileInfo(opened.constFirst().toLocalFile()).fileName();
        QVERIFY(saved.contains(name));
        QVERIFY(snackShown(snacks, QStringLiteral("\u200F«%1» در پوشه دانلودها ذخیره شد.").arg(name)));
        QVERIFY(!findItem(tiles.at(index), QStringLiteral("cancelDownload")));
        QTest::qWait(300);
        shot(QStringLiteral("report-saved-notice"));

        // Once more, later: the saved report is opened again, nothing is fetched.
        QTRY_VERIFY_WITH_TIMEOUT(!item(QStringLiteral("snackBarNotice")), 10000);
        click(result);
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 2, 5000);
        QCOMPARE(opened.at(1), opened.at(0));
        QCOMPARE(downloads.entryList(pattern, QDir::Files).size(), before + 1);
        clearFaults();
    }

    // The two-booklet exam: before the second booklet the exam can neither move past its last
    // question nor end; when the service moves on, the second booklet's questions come with a notice.
    void twoBookletsShowTheirLimitsAndTheSwitch() {
        QSignalSpy snacks(SnackBar::instance(), &SnackBar::shown);
        QVERIFY(enterExam(1));
        OnlineExamCubit* c = cubit();
        QVERIFY(closeIntroduction(QStringLiteral("12-two-booklets-description")));
        QCOMPARE(int(c->state().examTiming->questionMode), int(exam::QuestionMode::Special));
        QVERIFY(item(QStringLiteral("remainingLabel"))
                    ->property("text")
                    .toString()
                    .contains(QStringLiteral("(اختصاصی)")));
        const int firstQuestion = c->state().exam->questions.at(0).id;
        const int last = int(c->state().exam->questions.size()) - 1;

        QVERIFY(openFromSheet(last + 1));
        QVERIFY(item(QStringLiteral("nextButton"))); // never "پایان" in the first booklet
        click(item(QStringLiteral("nextButton")));
        QVERIFY(snackShown(snacks, QStringLiteral("داوطلب گرامی، زمان دفترچه دوم آزمون فرا نرسیده است!")));
        QTest::qWait(300);
        shot(QStringLiteral("13-second-booklet-not-yet"));
        QCOMPARE(c->state().currentPage, last);

        click(item(QStringLiteral("finishExamTop")));
        QObject* confirm = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((confirm = openPopup(QStringLiteral("finishConfirmDialog"))), 5000);
        QTest::qWait(300);
        QVERIFY(!inPopup(confirm, QStringLiteral("finishConfirm")));
        shot(QStringLiteral("14-finish-first-booklet"));
        click(inPopup(confirm, QStringLiteral("finishCancel")));
        QVERIFY(closed(QStringLiteral("finishConfirmDialog"), 5000));

        const QString started = QStringLiteral("بخش دوم آزمون شما آغاز شد!");
        QVERIFY(snackShown(snacks, started, (examSeconds + 15) * 1000));
        QTRY_VERIFY_WITH_TIMEOUT(c->state().exam->questions.at(0).id != firstQuestion, 5000);
        QVERIFY(onQuestion(0));
        QVERIFY(item(QStringLiteral("remainingLabel"))
                    ->property("text")
                    .toString()
                    .contains(QStringLiteral("(عمومی)")));
        shot(QStringLiteral("15-second-booklet"));

        // Leaving, once confirmed, finalizes nothing: the exam stays open for entry.
        const int examId = c->state().exam->onlineExamId;
        click(item(QStringLiteral("examBack")));
        QObject* leave = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((leave = openPopup(QStringLiteral("examLeaveDialog"))), 5000);
        QTest::qWait(300);
        click(inPopup(leave, QStringLiteral("leaveConfirm")));
        QTRY_VERIFY_WITH_TIMEOUT(!item(QStringLiteral("onlineExamPage")), 5000);
        QVERIFY(waitForItem(QStringLiteral("examPage")));
        QTRY_VERIFY_WITH_TIMEOUT(tileActionOf(examId) == ExamTileAction::EnterOnline, 10000);
    }

    void cleanupTestCase() { stopAll(); }
};

NIVARO_E2E_MAIN(TstE2eExam)
#include "tst_e2e_exam.moc"
