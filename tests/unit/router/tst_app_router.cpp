#include "base/errors.h"
#include "navigation/router/app_router.h"

#include <QSignalSpy>
#include <QTest>

using namespace nivaro;

class TstAppRouter : public QObject {
    Q_OBJECT
    bool m_signedIn = false;
    std::unique_ptr<AppRouter> make(const QString& initial = {}) {
        auto r = std::make_unique<AppRouter>([this] { return m_signedIn; });
        r->init(initial);
        return r;
    }

private slots:
    void redirects_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("requested");
        QTest::addColumn<bool>("withExtra");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("screen");
        QTest::newRow("out: courses -> sign-in") << false << "/dashboard/courses" << false << "/auth/otp"
                                                 << "OtpPage";
        QTest::newRow("out: root -> sign-in") << false << "/" << false << "/auth/otp"
                                              << "OtpPage";
        QTest::newRow("out: confirm without extra") << false << "/auth/otp/confirm" << false << "/auth/otp"
                                                    << "OtpPage";
        QTest::newRow("out: confirm with extra")
            << false << "/auth/otp/confirm" << true << "/auth/otp/confirm"
            << "OtpConfirmPage";
        QTest::newRow("out: register without extra") << false << "/auth/otp/register" << false << "/auth/otp"
                                                     << "OtpPage";
        QTest::newRow("out: sign-in keeps its query")
            << false << "/auth/otp?redirectLocation=/dashboard/course/3" << false
            << "/auth/otp?redirectLocation=/dashboard/course/3"
            << "OtpPage";
        QTest::newRow("in: sign-in -> dashboard") << true << "/auth/otp" << false << "/dashboard"
                                                  << "DashboardPage";
        QTest::newRow("in: root -> dashboard") << true << "/" << false << "/dashboard"
                                               << "DashboardPage";
        QTest::newRow("in: course") << true << "/dashboard/course/12" << false << "/dashboard/course/12"
                                    << "CoursePage";
        QTest::newRow("in: video child under dashboard")
            << true << "/dashboard/video/7" << false << "/dashboard/video/7"
            << "VideoPage";
        QTest::newRow("in: top-level /video is unknown") << true << "/video/7" << false << "/video/7"
                                                         << "ErrorPage";
        QTest::newRow("in: deep quiz") << true << "/academy/my-quiz/course-Quizzes/4/online-Quiz/abc" << false
                                       << "/academy/my-quiz/course-Quizzes/4/online-Quiz/abc"
                                       << "OnlineExamPage";
        QTest::newRow("in: a meeting's homework")
            << true << "/dashboard/course/3/Course-meeting-homework/301/homework/7" << false
            << "/dashboard/course/3/Course-meeting-homework/301/homework/7"
            << "HomeworkPage";
        QTest::newRow("in: unknown location") << true << "/nowhere" << false << "/nowhere"
                                              << "ErrorPage";
        QTest::newRow("in: payment") << true << "/dashboard/course/3/payment/1/3" << false
                                     << "/dashboard/course/3/payment/1/3"
                                     << "PaymentPage";
        // An encoded "/" is part of a value, never a separator: it cannot reach another page...
        QTest::newRow("in: encoded slashes stay in the id")
            << true << "/dashboard/course/1%2Fpayment%2F1%2F1" << false
            << "/dashboard/course/1%2Fpayment%2F1%2F1"
            << "CoursePage";
        // ...nor pass for a sign-in location.
        QTest::newRow("out: an encoded /auth is not sign-in")
            << false << "/dashboard/course/%2Fauth" << false << "/auth/otp"
            << "OtpPage";
    }

    // Each segment is decoded once matched, and the pages below keep their values encoded.
    void encodedValues_data() {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("parentLocation");
        QTest::newRow("slashes") << "/dashboard/course/1%2Fpayment%2F1%2F1"
                                 << "CoursePage"
                                 << "CourseId"
                                 << "1/payment/1/1"
                                 << "/dashboard";
        QTest::newRow("under an encoded parent") << "/dashboard/course/a%2Fb/payment/1/3"
                                                 << "PaymentPage"
                                                 << "CourseId"
                                                 << "a/b"
                                                 << "/dashboard/course/a%2Fb";
        QTest::newRow("persian and a space") << "/dashboard/exam/7/online-exam/%D8%A7%D9%84%D9%81%20%3F"
                                             << "OnlineExamPage"
                                             << "refId" << QStringLiteral("الف ?") << "/dashboard/exam/7";
    }
    void encodedValues() {
        QFETCH(QString, requested);
        QFETCH(QString, screen);
        QFETCH(QString, param);
        QFETCH(QString, value);
        QFETCH(QString, parentLocation);
        m_signedIn = true;
        auto r = make();
        r->go(requested);
        QCOMPARE(r->currentPage().screen, screen);
        QCOMPARE(r->currentPage().params.value(param).toString(), value);
        const QList<RoutePage> pages = r->stack(0);
        QVERIFY(pages.size() >= 2);
        QCOMPARE(pages.at(pages.size() - 2).location, parentLocation);
    }
    void redirects() {
        QFETCH(bool, signedIn);
        QFETCH(QString, requested);
        QFETCH(bool, withExtra);
        QFETCH(QString, expected);
        QFETCH(QString, screen);
        m_signedIn = signedIn;
        auto r = make();
        r->go(requested, withExtra ? QVariant(QStringLiteral("hash")) : QVariant());
        QCOMPARE(r->location(), expected);
        QCOMPARE(r->currentPage().screen, screen);
    }

    void initialLocationUsedOnce_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("first");
        QTest::newRow("academy") << "/academy"
                                 << "/academy";
        QTest::newRow("auth is ignored") << "/auth/otp"
                                         << "/dashboard";
        QTest::newRow("root") << "/"
                              << "/dashboard";
        QTest::newRow("none") << QString() << "/dashboard";
    }
    void initialLocationUsedOnce() {
        QFETCH(QString, initial);
        QFETCH(QString, first);
        m_signedIn = true;
        auto r = make(initial);
        QCOMPARE(r->location(), first);
        r->go(QStringLiteral("/auth/otp"));
        QCOMPARE(r->location(), QStringLiteral("/dashboard"));
        QVERIFY_THROWS_EXCEPTION(StateError, r->init(QStringLiteral("/x")));
    }

    void signInAndOutRefresh() {
        m_signedIn = false;
        auto r = make();
        QCOMPARE(r->location(), QStringLiteral("/auth/otp"));
        m_signedIn = true;
        r->refresh();
        QCOMPARE(r->location(), QStringLiteral("/dashboard"));
        r->push(QStringLiteral("/dashboard/course/5"));
        QCOMPARE(r->stack(0).size(), 2);
        m_signedIn = false;
        r->refresh();
        QCOMPARE(r->location(), QStringLiteral("/auth/otp"));
        m_signedIn = true;
        r->refresh();
        QCOMPARE(r->stack(0).size(), 1); // a new shell after a new sign-in
    }

    // The sign-in code page carries its request in the extra; the dashboard that the signed-in
    // redirect leads to must not, so that going back to "/dashboard" later keeps the same page
    // (its notice is not shown a second time).
    void redirectLeavesTheExtraBehind() {
        m_signedIn = false;
        auto r = make();
        r->push(QStringLiteral("/auth/otp/confirm"), QStringLiteral("request hash"));
        QCOMPARE(r->currentPage().screen, QStringLiteral("OtpConfirmPage"));
        m_signedIn = true;
        r->refresh();
        QCOMPARE(r->location(), QStringLiteral("/dashboard"));
        QVERIFY(!r->currentPage().extra.isValid());
        const int dashboard = r->currentPage().key;
        r->go(QStringLiteral("/dashboard/course/2/payment/1/2"));
        r->go(QStringLiteral("/dashboard"));
        QCOMPARE(r->currentPage().key, dashboard);
    }

    void branchStacks() {
        m_signedIn = true;
        auto r = make();
        // The academy branch exists as soon as the shell does.
        QCOMPARE(r->stack(2).size(), 1);
        QCOMPARE(r->stack(2).constFirst().screen, QStringLiteral("AcademyPage"));
        r->push(QStringLiteral("/dashboard/courses"));
        QVERIFY(r->navigationBarHidden());
        r->goBranch(3);
        QCOMPARE(r->location(), QStringLiteral("/profile"));
        QVERIFY(!r->navigationBarHidden());
        r->goBranch(0); // back to the branch's last page
        QCOMPARE(r->location(), QStringLiteral("/dashboard/courses"));
        r->goBranch(0); // the active tab keeps its page
        QCOMPARE(r->location(), QStringLiteral("/dashboard/courses"));
        QVERIFY(r->pop());
        QCOMPARE(r->location(), QStringLiteral("/dashboard"));
        QVERIFY(!r->pop());
        // Going deep builds the whole chain as the page stack.
        r->go(QStringLiteral("/dashboard/course/9/Course-meeting-quiz/4/online-meeting-Quiz/r1"));
        QCOMPARE(r->stack(0).size(), 4);
        QCOMPARE(r->stack(0).at(1).location, QStringLiteral("/dashboard/course/9"));
        QCOMPARE(r->stack(0).at(3).params.value(QStringLiteral("refId")).toString(), QStringLiteral("r1"));
    }

    // Going to a deeper or a sibling location keeps the pages that stay in the chain (the screens
    // under the top are not built again); a changed page and everything above it is new.
    void pagesInTheChainKeepTheirKey() {
        m_signedIn = true;
        auto r = make();
        r->go(QStringLiteral("/dashboard"), QStringLiteral("from sign-in"));
        const int dashboard = r->stack(0).constFirst().key;
        r->go(QStringLiteral("/dashboard/courses"));
        QCOMPARE(r->stack(0).size(), 2);
        QCOMPARE(r->stack(0).at(0).key, dashboard);
        const int courses = r->stack(0).at(1).key;
        r->go(QStringLiteral("/dashboard/course/9"));
        QCOMPARE(r->stack(0).at(0).key, dashboard);
        QVERIFY(r->stack(0).at(1).key != courses);
        const int course9 = r->stack(0).at(1).key;
        r->go(QStringLiteral("/dashboard/course/10")); // another item: another page
        QVERIFY(r->stack(0).at(1).key != course9);
        r->go(QStringLiteral("/dashboard/search?search=a"));
        const int searchA = r->stack(0).at(1).key;
        r->go(QStringLiteral("/dashboard/search?search=b")); // the top page's query changed
        QVERIFY(r->stack(0).at(1).key != searchA);
        QCOMPARE(r->stack(0).at(0).key, dashboard);
        // The top page with another extra is built again.
        r->go(QStringLiteral("/dashboard"), QStringLiteral("again"));
        QVERIFY(r->stack(0).constFirst().key != dashboard);
    }

    // A course or an exam pushed from another tab opens on that tab: the dashboard's stack is
    // left alone and back returns where the student was. Their children follow them there.
    void courseAndExamOpenOnTheCurrentTab_data() {
        QTest::addColumn<QString>("pushed");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("child");
        QTest::newRow("course") << "/dashboard/course/7"
                                << "CoursePage"
                                << "/payment/1/7";
        QTest::newRow("exam") << "/dashboard/exam/3"
                              << "ExamPage"
                              << "/online-exam/r1";
    }
    void courseAndExamOpenOnTheCurrentTab() {
        QFETCH(QString, pushed);
        QFETCH(QString, screen);
        QFETCH(QString, child);
        m_signedIn = true;
        auto r = make();
        r->push(QStringLiteral("/dashboard/courses"));
        r->goBranch(2);
        r->push(QStringLiteral("/academy/my-courses"));
        r->push(pushed);
        QCOMPARE(r->currentBranch(), 2);
        QCOMPARE(r->stack(2).size(), 3);
        QCOMPARE(r->currentPage().screen, screen);
        QCOMPARE(r->stack(0).size(), 2); // the dashboard kept its own pages
        QCOMPARE(r->stack(0).constLast().screen, QStringLiteral("CoursesPage"));
        r->push(pushed + child);
        QCOMPARE(r->currentBranch(), 2);
        QCOMPARE(r->stack(2).size(), 4);
        QVERIFY(r->pop());
        QVERIFY(r->pop());
        QCOMPARE(r->location(), QStringLiteral("/academy/my-courses"));
        QCOMPARE(r->currentBranch(), 2);
        // Other dashboard pages still switch to their tab, and a deep link still builds the chain.
        r->push(QStringLiteral("/dashboard/videos"));
        QCOMPARE(r->currentBranch(), 0);
        r->go(pushed);
        QCOMPARE(r->currentBranch(), 0);
        QCOMPARE(r->stack(0).size(), 2);
    }

    // A page the student opens from the page on screen goes on top of the tab they are on,
    // wherever its route lives: back lands on the page they came from, the same page (not built
    // again, so its scroll position and search stay). A tab's root switches tabs; the same page
    // opened twice is opened once; a deep link still builds the route's own chain.
    void openedPagesStackWhereTheStudentIs_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("grade section list, then a course")
            << 0
            << QStringList{"/dashboard/grade_dashboard/3", "/dashboard/coursesSection/5",
                           "/dashboard/course/9"};
        QTest::newRow("videos list, then a video")
            << 0 << QStringList{"/dashboard/videos", "/dashboard/video/4"};
        QTest::newRow("search, then a sample-question group")
            << 0 << QStringList{"/dashboard/search?search=x", "/dashboard/question-group/8"};
        QTest::newRow("a video from the favorites tab") << 1 << QStringList{"/dashboard/video/4"};
        QTest::newRow("exam group's files from the academy")
            << 2 << QStringList{"/academy/my-Exams", "/dashboard/exam/3", "/dashboard/booklet-group/6"};
    }
    void openedPagesStackWhereTheStudentIs() {
        QFETCH(int, tab);
        QFETCH(QStringList, opened);
        m_signedIn = true;
        auto r = make();
        r->goBranch(tab);
        const qsizetype base = r->stack(tab).size();
        QList<int> keys{r->currentPage().key};
        for (const QString& location : opened) {
            r->open(location);
            QCOMPARE(r->currentBranch(), tab);
            QCOMPARE(r->location(), location);
            keys << r->currentPage().key;
        }
        QCOMPARE(r->stack(tab).size(), base + opened.size());
        r->open(opened.constLast()); // a second tap on the same card
        QCOMPARE(r->stack(tab).size(), base + opened.size());
        for (qsizetype i = opened.size() - 1; i >= 0; --i) {
            QVERIFY(r->pop());
            QCOMPARE(r->currentPage().key, keys.at(i));
        }
        r->open(QStringLiteral("/profile"));
        QCOMPARE(r->currentBranch(), 3);
        QCOMPARE(r->stack(3).size(), 1);
        r->goBranch(0);
        r->go(QStringLiteral("/dashboard/course/9"));
        QCOMPARE(r->stack(0).size(), 2); // a link builds the chain: dashboard, course
    }

    // The homework's name still leads to the academy's route; the meeting's is reached by location.
    void homeworkNameKeepsTheAcademyRoute() {
        const QVariantMap params{{QStringLiteral("homeworkId"), 7}, {QStringLiteral("courseHomeworksId"), 4}};
        QCOMPARE(AppRouter::locationFor(QStringLiteral("homework/:homeworkId"), params, {}),
                 QStringLiteral("/academy/my-Homework/course-Homeworks/4/homework/7"));
    }

    // The page under a closed page hears of it, once, with the result; other pages do not.
    void returnHook() {
        m_signedIn = true;
        auto r = make();
        r->push(QStringLiteral("/dashboard/course/9"));
        r->push(QStringLiteral("/dashboard/course/9/Course-meeting-quiz/4"));
        const int quizPage = r->currentPage().key;
        r->push(QStringLiteral("/dashboard/course/9/Course-meeting-quiz/4/online-meeting-Quiz/r1"));
        QSignalSpy spy(r.get(), &AppRouter::pageReturned);
        QVERIFY(r->pop(QStringLiteral("finished")));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), quizPage);
        QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("online-meeting-Quiz/:refId"));
        QCOMPARE(spy.at(0).at(2).toString(), QStringLiteral("finished"));
        // A navigation that drops the top page but keeps its opener counts as a return too.
        r->push(QStringLiteral("/dashboard/course/9/Course-meeting-quiz/4/online-meeting-Quiz/r2"));
        r->go(QStringLiteral("/dashboard/course/9/Course-meeting-quiz/4"));
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), quizPage);
        QVERIFY(!spy.at(1).at(2).isValid());
        // Pushing on top and switching tabs close nothing.
        r->push(QStringLiteral("/dashboard/course/9/Course-meeting-quiz/4/online-meeting-Quiz/r3"));
        r->goBranch(3);
        r->goBranch(0);
        QCOMPARE(spy.size(), 2);
        QVERIFY(r->pop());
        QCOMPARE(spy.size(), 3);
    }

    void navigationBarRule() {
        // Hidden on every route below a tab root, shown on the four roots.
        for (const RouteNode& node : RouteTable::instance().nodes()) {
            if (node.area != RouteArea::Home)
                continue;
            const bool root = node.parent < 0;
            QVERIFY2(AppRouter::hidesNavigationBar(node.fullPattern) != root, qPrintable(node.fullPattern));
        }
    }

    void academyQuery_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("payment"); // -1 absent, 0 false, 1 true
        QTest::addColumn<int>("productId");
        QTest::addColumn<int>("productType");
        QTest::newRow("all") << "/academy?PaymentRes=true&ProductId=5&ProductType=2" << 1 << 5 << 2;
        QTest::newRow("false") << "/academy?PaymentRes=false&ProductId=x" << 0 << -1 << -1;
        QTest::newRow("yes is absent") << "/academy?PaymentRes=yes" << -1 << -1 << -1;
    }
    void academyQuery() {
        QFETCH(QString, location);
        QFETCH(int, payment);
        QFETCH(int, productId);
        QFETCH(int, productType);
        m_signedIn = true;
        auto r = make();
        r->go(location);
        QCOMPARE(r->currentBranch(), 2);
        const AcademyQuery q = AppRouter::academyQuery(r->currentPage().query);
        QCOMPARE(q.paymentRes.has_value() ? int(*q.paymentRes) : -1, payment);
        QCOMPARE(q.productId.value_or(-1), productId);
        QCOMPARE(q.productType.value_or(-1), productType);
    }

    void deepLinks_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("expected"); // empty: ignored
        QTest::newRow("payment success") << "nivaro:///academy?PaymentRes=true&Force=x1"
                                         << "/academy?PaymentRes=true&Force=x1";
        QTest::newRow("payment failure") << "nivaro:///academy?PaymentRes=false&ProductId=3&ProductType=1"
                                         << "/academy?PaymentRes=false&ProductId=3&ProductType=1";
        QTest::newRow("extra keys dropped") << "nivaro:///academy?PaymentRes=true&redirectLocation=/x&Force=a"
                                            << "/academy?PaymentRes=true&Force=a";
        QTest::newRow("unknown path") << "nivaro:///dashboard/course/1"
                                      << "";
        QTest::newRow("other scheme") << "https://example.invalid/academy"
                                      << "";
        QTest::newRow("host given") << "nivaro://evil/academy"
                                    << "";
        QTest::newRow("not a link") << "academy"
                                    << "";
    }
    void deepLinks() {
        QFETCH(QString, link);
        QFETCH(QString, expected);
        const std::optional<QString> parsed = AppRouter::parseDeepLink(link);
        QCOMPARE(parsed.value_or(QString()), expected);
    }

    void namedLocations() {
        QCOMPARE(AppRouter::locationFor(QStringLiteral("course/:CourseId"), {{"CourseId", 12}}, {}),
                 QStringLiteral("/dashboard/course/12"));
        QCOMPARE(AppRouter::locationFor(QStringLiteral("/video/:id"), {{"id", 3}}, {}),
                 QStringLiteral("/dashboard/video/3"));
        QCOMPARE(AppRouter::locationFor(QStringLiteral("search"), {}, {{"search", "ریاضی"}, {"empty", ""}}),
                 QStringLiteral("/dashboard/search?search=%D8%B1%DB%8C%D8%A7%D8%B6%DB%8C"));
        // A value cannot add segments, and a missing parameter gives no location.
        QCOMPARE(
            AppRouter::locationFor(QStringLiteral("course/:CourseId"), {{"CourseId", "1/payment/1/1"}}, {}),
            QStringLiteral("/dashboard/course/1%2Fpayment%2F1%2F1"));
        QVERIFY(AppRouter::locationFor(QStringLiteral("course/:CourseId"), {}, {}).isEmpty());
        QVERIFY(AppRouter::locationFor(QStringLiteral("nope"), {}, {}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstAppRouter)
#include "tst_app_router.moc"
