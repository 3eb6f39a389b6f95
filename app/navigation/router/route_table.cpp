/*
 * Builds the app's fixed tree of routes once and answers lookups against it. The constructor feeds
 * add, which stores the nodes in one flat list where a parent is named by its index, so a parent
 * has to be added before its children. match turns a location into an index and its parameters,
 * byName finds an index by the written pattern, and chain, locationOf and opensOnCurrentTab start
 * from such an index. Both searches run from the front and stop at the first hit, so the order of
 * the add calls decides between equal candidates.
 */
#include "navigation/router/route_table.h"

#include <QUrl>

namespace nivaro {

// Empty parts are dropped, so leading, trailing and doubled slashes do not count: "/a//b/" gives
// "a" and "b", and "/" gives an empty list, which matches no route.
QStringList RouteTable::splitPath(const QString& path) {
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Returns the new node's index for use as `parent` in later calls. The parent's branch and full
// pattern are read here, so both must be final by then.
int RouteTable::add(const QString& pattern, const QString& screen, RouteArea area, int parent, int branch,
                    bool fade, bool needsExtra) {
    RouteNode n;
    n.pattern = pattern;
    // "Module.Type": the screen's QML type and the feature module (Nivaro.<Module>) that holds it.
    const qsizetype dot = screen.indexOf(QLatin1Char('.'));
    // "Catalog.CoursesPage" becomes module "Nivaro.Catalog" and screen "CoursesPage".
    n.module = QStringLiteral("Nivaro.") + screen.left(dot);
    n.screen = screen.mid(dot + 1);
    n.area = area;
    n.parent = parent;
    // A child without a branch of its own takes its parent's, which may itself be inherited:
    // "homework/:homeworkId" below the academy's homework lists ends up with 2. A top-level route
    // given -1 keeps it, as the sign-in and dialog routes do.
    n.branch = branch < 0 && parent >= 0 ? m_nodes[parent].branch : branch;
    n.fade = fade;
    n.needsExtra = needsExtra;
    if (parent < 0) {
        n.fullPattern = pattern;
    } else {
        // A child's leading "/" does not make it top level: "/video/:id" lives under its parent.
        QString own = pattern;
        while (own.startsWith(QLatin1Char('/')))
            own.remove(0, 1);
        // The parent's full pattern already contains its ancestors, so one join is enough:
        // "/video/:id" below "/dashboard" becomes "/dashboard/video/:id".
        n.fullPattern = m_nodes[parent].fullPattern + QLatin1Char('/') + own;
    }
    n.segments = splitPath(n.fullPattern);
    m_nodes << n;
    return int(m_nodes.size() - 1);
}

// Indexes, not references, are kept between the calls, because appending to the list can move the
// nodes already in it.
RouteTable::RouteTable() {
    using A = RouteArea;
    // Sign-in shell.
    const int otp = add(QStringLiteral("/auth/otp"), QStringLiteral("Auth.OtpPage"), A::Auth, -1, -1, true);
    add(QStringLiteral("confirm"), QStringLiteral("Auth.OtpConfirmPage"), A::Auth, otp, -1, true, true);
    add(QStringLiteral("register"), QStringLiteral("Auth.OtpRegisterPage"), A::Auth, otp, -1, true, true);

    // Branch 0: the dashboard.
    const int d =
        add(QStringLiteral("/dashboard"), QStringLiteral("Dashboard.DashboardPage"), A::Home, -1, 0);
    add(QStringLiteral("search"), QStringLiteral("Search.SearchPage"), A::Home, d);
    add(QStringLiteral("courses"), QStringLiteral("Catalog.CoursesPage"), A::Home, d);
    add(QStringLiteral("coursesSection/:SectionId"), QStringLiteral("Catalog.CoursesSectionPage"), A::Home,
        d);
    add(QStringLiteral("grade_dashboard/:GradeId"), QStringLiteral("GradeDashboard.GradeDashboardPage"),
        A::Home, d);
    const int course =
        add(QStringLiteral("course/:CourseId"), QStringLiteral("Course.CoursePage"), A::Home, d);
    // Set through the index because add has no argument for it. Marking the course alone also
    // covers its payment, meeting, quiz and homework pages, since opensOnCurrentTab climbs the
    // parents.
    m_nodes[course].onCurrentTab = true;
    add(QStringLiteral("payment/:ProductTypeId/:ProductId"), QStringLiteral("Payment.PaymentPage"), A::Home,
        course);
    add(QStringLiteral("course-meeting-booklet/:CourseMeetingId"),
        QStringLiteral("Course.CourseMeetingBookletPage"), A::Home, course);
    const int meetingHomework = add(QStringLiteral("Course-meeting-homework/:CourseMeetingId"),
                                    QStringLiteral("Course.CourseMeetingHomeworkPage"), A::Home, course);
    add(QStringLiteral("Course-meeting-video/:CourseMeetingId"),
        QStringLiteral("Course.CourseMeetingVideoPage"), A::Home, course);
    const int quiz = add(QStringLiteral("Course-meeting-quiz/:CourseMeetingId"),
                         QStringLiteral("Course.CourseMeetingQuizPage"), A::Home, course);
    add(QStringLiteral("online-meeting-Quiz/:refId"), QStringLiteral("OnlineExam.OnlineExamPage"), A::Home,
        quiz);
    add(QStringLiteral("booklet-groups"), QStringLiteral("Catalog.BookletGroupsPage"), A::Home, d);
    add(QStringLiteral("booklet-groups/:SectionId"), QStringLiteral("Catalog.BookletGroupsSectionPage"),
        A::Home, d);
    add(QStringLiteral("booklet-group/:BookletGroupId"), QStringLiteral("Groups.BookletGroupPage"), A::Home,
        d);
    add(QStringLiteral("question-groups"), QStringLiteral("Catalog.QuestionGroupsPage"), A::Home, d);
    add(QStringLiteral("question-groups/:SectionId"), QStringLiteral("Catalog.QuestionGroupsSectionPage"),
        A::Home, d);
    add(QStringLiteral("question-group/:QuestionGroupId"), QStringLiteral("Groups.QuestionGroupPage"),
        A::Home, d);
    add(QStringLiteral("exam-groups"), QStringLiteral("Catalog.ExamGroupsPage"), A::Home, d);
    add(QStringLiteral("exam-groups/:SectionId"), QStringLiteral("Catalog.ExamGroupsSectionPage"), A::Home,
        d);
    const int exam = add(QStringLiteral("exam/:examId"), QStringLiteral("Exam.ExamPage"), A::Home, d);
    m_nodes[exam].onCurrentTab = true;
    // This screen is used by several routes, each with a pattern of its own, so byName can still
    // tell them apart.
    add(QStringLiteral("online-exam/:refId"), QStringLiteral("OnlineExam.OnlineExamPage"), A::Home, exam);
    add(QStringLiteral("videos"), QStringLiteral("Catalog.VideosPage"), A::Home, d);
    add(QStringLiteral("videos/:SectionId"), QStringLiteral("Catalog.VideosSectionPage"), A::Home, d);
    // The leading slash stays part of the name: byName needs "/video/:id", while match needs the
    // path below "/dashboard".
    add(QStringLiteral("/video/:id"), QStringLiteral("Video.VideoPage"), A::Home, d);
    add(QStringLiteral("notifications"), QStringLiteral("Notification.NotificationPage"), A::Home, d);

    // Branch 1: favorites.
    add(QStringLiteral("/Favorites"), QStringLiteral("Favorites.FavoritesPage"), A::Home, -1, 1);

    // Branch 2: the academy.
    const int academy =
        add(QStringLiteral("/academy"), QStringLiteral("Academy.AcademyPage"), A::Home, -1, 2);
    const int myBooklets =
        add(QStringLiteral("my-booklets"), QStringLiteral("MyLists.MyBookletsPage"), A::Home, academy);
    add(QStringLiteral("CourseBooklets/:courseBookletsId"), QStringLiteral("Course.CourseBookletsPage"),
        A::Home, myBooklets);
    add(QStringLiteral("my-courses"), QStringLiteral("MyLists.MyCoursesPage"), A::Home, academy);
    add(QStringLiteral("my-Exams"), QStringLiteral("MyLists.MyExamsPage"), A::Home, academy);
    const int myHomework =
        add(QStringLiteral("my-Homework"), QStringLiteral("MyLists.MyHomeworksPage"), A::Home, academy);
    const int courseHomeworks = add(QStringLiteral("course-Homeworks/:courseHomeworksId"),
                                    QStringLiteral("Course.CourseHomeworksPage"), A::Home, myHomework);
    add(QStringLiteral("homework/:homeworkId"), QStringLiteral("Homework.HomeworkPage"), A::Home,
        courseHomeworks);
    const int myQuiz =
        add(QStringLiteral("my-quiz"), QStringLiteral("MyLists.MyQuizzesPage"), A::Home, academy);
    const int courseQuizzes = add(QStringLiteral("course-Quizzes/:courseQuizzesId"),
                                  QStringLiteral("Course.CourseQuizzesPage"), A::Home, myQuiz);
    add(QStringLiteral("online-Quiz/:refId"), QStringLiteral("OnlineExam.OnlineExamPage"), A::Home,
        courseQuizzes);

    // A meeting's homework opens over the meeting page. Opened by location: it comes after the
    // academy's route of the same name, which keeps the name.
    add(QStringLiteral("homework/:homeworkId"), QStringLiteral("Homework.HomeworkPage"), A::Home,
        meetingHomework);

    // Branch 3: the profile.
    const int profile =
        add(QStringLiteral("/profile"), QStringLiteral("Profile.ProfilePage"), A::Home, -1, 3);
    add(QStringLiteral("transaction"), QStringLiteral("Transaction.TransactionPage"), A::Home, profile);

    // Dialogs and sheets shown through the router.
    add(QStringLiteral("/webDialog"), QStringLiteral("Web.WebDialogPage"), A::WebDialog, -1);
    add(QStringLiteral("/webBtms"), QStringLiteral("Web.WebBtmsPage"), A::WebBtms, -1);
}

// Built on the first call and constant afterwards, so an index stays valid for the life of the
// process.
const RouteTable& RouteTable::instance() {
    static const RouteTable table;
    return table;
}

// Takes the path alone: a query would stay attached to the last segment and spoil the comparison.
// "/dashboard/course/12" splits into three segments and reaches "course/:CourseId" with CourseId
// set to the text "12". `params` may be null, and it is left untouched when nothing matches.
std::optional<int> RouteTable::match(const QString& path, QVariantMap* params) const {
    QStringList segments = splitPath(path);
    for (QString& s : segments)
        s = QUrl::fromPercentEncoding(s.toUtf8());
    for (int i = 0; i < m_nodes.size(); ++i) {
        const QStringList& pattern = m_nodes[i].segments;
        // Equal lengths rule out prefix matches, so "/dashboard/course/12" never stops at the
        // dashboard. They also keep segments[s] in range below.
        if (pattern.size() != segments.size())
            continue;
        // Fresh for each candidate, so values gathered from a route that fails on a later segment
        // do not leak into the result.
        QVariantMap found;
        bool ok = true;
        for (int s = 0; s < pattern.size() && ok; ++s) {
            // A parameter accepts any text, while fixed segments compare with case: "/favorites"
            // does not match "/Favorites".
            if (pattern[s].startsWith(QLatin1Char(':')))
                found.insert(pattern[s].mid(1), segments[s]);
            else
                ok = pattern[s] == segments[s];
        }
        if (ok) {
            if (params)
                *params = found;
            return i;
        }
    }
    return std::nullopt;
}

// Climbs from the route to its root, prepending each step. The payment route yields dashboard,
// course, payment; a negative index yields an empty list.
QList<int> RouteTable::chain(int index) const {
    QList<int> out;
    for (int i = index; i >= 0; i = m_nodes[i].parent)
        out.prepend(i);
    return out;
}

// Reverses match for one node: a value "a/b" is written as "a%2Fb" and is decoded again after
// splitting. `params` may hold more names than this route uses, so one map can serve a whole
// chain. A name it lacks leaves an empty segment, which splitPath drops, and the result then no
// longer leads back to the route.
QString RouteTable::locationOf(int index, const QVariantMap& params) const {
    QStringList parts;
    for (const QString& seg : m_nodes[index].segments)
        parts << (seg.startsWith(QLatin1Char(':'))
                      ? QString::fromLatin1(QUrl::toPercentEncoding(params.value(seg.mid(1)).toString()))
                      : seg);
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

// Compares with the pattern as written, not the full pattern, and parameter names are part of it:
// "exam/:examId" is found, "exam/5" is not.
std::optional<int> RouteTable::byName(const QString& name) const {
    for (int i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i].pattern == name)
            return i;
    }
    return std::nullopt;
}

// The route itself is checked before its ancestors. "online-exam/:refId" is true through its exam
// parent, whereas "search" climbs to the unmarked dashboard and gives false.
bool RouteTable::opensOnCurrentTab(int index) const {
    for (int i = index; i >= 0; i = m_nodes[i].parent) {
        if (m_nodes[i].onCurrentTab)
            return true;
    }
    return false;
}

} // namespace nivaro
