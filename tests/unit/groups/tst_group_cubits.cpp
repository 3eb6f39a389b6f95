// The group pages' state holder against a local server: the VIP filter over the loaded files,
// the token only while signed in, and favorites: a confirmed change shows at once, the reread
// after it may fail or arrive late without undoing it, a refusal changes nothing, and signed out
// nothing is sent.
#include "business_stack.h"
#include "modules/groups/cubit/group_cubits.h"
#include "student.h"
#include "task_runner.h"

#include <QJsonArray>
#include <QTest>

using namespace nivaro;
using namespace nivaro::test;

namespace {

// The 7 must match the id given to setGroupId in Harness, or the cubit would ask for a path with
// no canned answer.
const QString groupPath = QStringLiteral("/v1/Trainings/BookletGroups/7");
// POST marks a booklet and DELETE unmarks it, on the same address.
const QString favoritePath = QStringLiteral("/v1/Trainings/StudentBookletFavorites");

// The VIP and favorite flags are parameters because the filter tests depend on the first and the
// toggle tests on the second.
QJsonObject booklet(int id, bool vip, bool favorite) {
    return QJsonObject{{"BookletId", id},
                       {"Title", QStringLiteral("جزوه %1").arg(id)},
                       {"Description", "شرح"},
                       {"FilePath", "https://cdn.test/b.pdf"},
                       {"IsFavorite", favorite},
                       {"IsVip", vip},
                       {"IsDownloadable", true},
                       {"BookletGroupId", 7},
                       {"BookletGroupName", "فیزیک"},
                       {"LevelId", 12},
                       {"LevelName", "دوازدهم"}};
}

// A group of booklets given as (vip, favorite) pairs, ids from 1.
CannedAnswer group(const QList<std::pair<bool, bool>>& files, int delayMs = 0) {
    // The position in the list gives the id: {{false, true}, {false, false}} makes file 1 a marked
    // one and file 2 an unmarked one, neither of them VIP.
    QJsonArray list;
    int id = 1;
    for (const auto& [vip, favorite] : files)
        list.append(booklet(id++, vip, favorite));
    CannedAnswer a = CannedAnswer::envelope(true, QJsonObject{{"BookletGroupId", 7},
                                                              {"LogoPicPath", "https://cdn.test/l.png"},
                                                              {"BannerPicPath", "https://cdn.test/b.png"},
                                                              {"Title", "فیزیک"},
                                                              {"LevelName", "دوازدهم"},
                                                              {"Booklets", list},
                                                              {"SimilarBookletGroups", QJsonArray{}}});
    a.delayMs = delayMs;
    return a;
}

// An HTTP 500, which the cubit reports as a failure, unlike an envelope that arrives and says no.
CannedAnswer failing(int delayMs = 0) {
    CannedAnswer a = CannedAnswer::json(500, QJsonObject{});
    a.delayMs = delayMs;
    return a;
}

// The cubit is a member of the derived struct, so it is destroyed before the base's business
// object it points to.
struct Harness : BusinessStack {
    // Registers no default answers: each test must set the group's answer before its first load.
    // The group id is set here because the load's path is built from it.
    Harness() {
        cubit = std::make_unique<BookletGroupCubit>(business.get(), student.token());
        cubit->setGroupId(7);
    }
    // The method is compared too, so a mark and an unmark sent to the same address can be counted
    // apart.
    int count(const QString& path, const QByteArray& method) const {
        int n = 0;
        for (const RecordedRequest& r : server.requests())
            n += r.path == path && r.method == method;
        return n;
    }
    // Needs a loaded group, as the optional is read without a check. It looks in the group's whole
    // list and not the filtered one, so the filter cannot hide a mark from a test.
    bool favoriteOf(int id) const {
        for (const Booklet& b : cubit->state().bookletGroup()->booklets)
            if (b.bookletId == id)
                return b.isFavorite;
        // An unknown id also gives false, so "not marked" means something only for an id the
        // canned group contains.
        return false;
    }
    // Declared before the cubit and so destroyed after it; the cubit's token check shares this
    // student's signedIn flag.
    FakeStudent student;
    std::unique_ptr<BookletGroupCubit> cubit;
};

} // namespace

// Tests with a _data slot run once per row of its table. Each test builds its own server and
// cubit, so the order of the slots does not matter.
class TestGroupCubits : public QObject {
    Q_OBJECT

private slots:
    // One bool per file, true for VIP. With {true, false, false} the filters must show 3 files for
    // all, 1 for vip and 2 for free.
    void filterAndStatus_data() {
        QTest::addColumn<QList<bool>>("vipFiles");
        QTest::addColumn<int>("accessType");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("shown");
        // Held as an int because the values streamed into a row must have the column's exact type;
        // an enum value would not match an int column.
        const int filled = BookletGroupPageStatus::filled;
        QTest::newRow("all") << QList<bool>{true, false, false} << int(BookletAccessType::all) << filled << 3;
        QTest::newRow("vip") << QList<bool>{true, false, false} << int(BookletAccessType::vip) << filled << 1;
        QTest::newRow("free") << QList<bool>{true, false, false} << int(BookletAccessType::free) << filled
                              << 2;
        // Nothing left by the filter is still a filled group (the page says so by the filter).
        QTest::newRow("free of all-VIP")
            << QList<bool>{true, true} << int(BookletAccessType::free) << filled << 0;
        // The empty status comes from a group without files, and not from a filter that hides
        // them.
        QTest::newRow("no files") << QList<bool>{} << int(BookletAccessType::all)
                                  << int(BookletGroupPageStatus::empty) << 0;
    }
    // The filter is applied to the loaded files, before and after a refresh.
    void filterAndStatus() {
        QFETCH(QList<bool>, vipFiles);
        QFETCH(int, accessType);
        QFETCH(int, status);
        QFETCH(int, shown);
        Harness h;
        QVERIFY(h.started);
        QList<std::pair<bool, bool>> files;
        // The favorite flag plays no part in the filter, so it stays false.
        for (bool vip : vipFiles)
            files << std::pair{vip, false};
        h.server.on(groupPath, group(files));
        // Set before the first load, so the test also shows that loading does not put the filter
        // back to its default.
        h.cubit->onBookletFilterAcessTypeChanged(accessType);
        QVERIFY(!runTask(h.cubit->logic().init()).failure);
        QCOMPARE(h.cubit->state().pageStatus, status);
        QCOMPARE(h.cubit->state().fillteredBooklets().size(), shown);
        QVERIFY(!h.cubit->state().loading);
        // The number alone could be right with the wrong files, so each one shown is checked
        // against the filter too.
        for (const Booklet& b : h.cubit->state().fillteredBooklets())
            QVERIFY(accessType == BookletAccessType::all ||
                    b.isVip == (accessType == BookletAccessType::vip));
        // The refresh replaces the files; the same number shown afterwards means the filter was
        // applied again to the new ones.
        QVERIFY(!runTask(h.cubit->logic().refresh()).failure);
        QCOMPARE(h.cubit->state().fillteredBooklets().size(), shown);
        QCOMPARE(h.cubit->state().accessType, accessType);
    }

    // The group is read with the token only while signed in.
    void tokenOnlyWhileSignedIn() {
        Harness h;
        QVERIFY(h.started);
        h.server.on(groupPath, group({{false, false}}));
        *h.student.signedIn = false;
        // A group can be read while signed out: the load succeeds, it just carries no token.
        QVERIFY(!runTask(h.cubit->logic().init()).failure);
        QVERIFY(!h.server.lastRequest().hasHeader("Authorization"));
        *h.student.signedIn = true;
        // The same cubit now sends the token, so the sign-in is asked about at each request and
        // not once when the cubit is built.
        QVERIFY(!runTask(h.cubit->logic().refresh()).failure);
        QCOMPARE(h.server.lastRequest().header("Authorization"), QByteArray("Bearer tok"));
    }

    // A failed load shows the error status and keeps the group card of the last good load.
    void failedLoadKeepsGroup() {
        Harness h;
        QVERIFY(h.started);
        h.server.on(groupPath, group({{false, false}}));
        QVERIFY(!runTask(h.cubit->logic().init()).failure);
        h.server.on(groupPath, failing());
        // The failure is handed to the caller as well as being put in the page status.
        QVERIFY(runTask(h.cubit->logic().init()).failure);
        QCOMPARE(h.cubit->state().pageStatus, int(BookletGroupPageStatus::error));
        // The group outlives the failed load, so a group being present does not mean that the last
        // load went well; the status tells that.
        QVERIFY(h.cubit->state().bookletGroup().has_value());
        QVERIFY(!h.cubit->state().loading);
    }

    void toggleThenReread_data() {
        QTest::addColumn<bool>("rereadFails");
        QTest::newRow("reread brings the mark") << false;
        QTest::newRow("reread fails") << true;
    }
    // The confirmed mark shows at once; the reread after it, whatever its fate, keeps it and
    // never turns the page into its error view.
    void toggleThenReread() {
        QFETCH(bool, rereadFails);
        Harness h;
        QVERIFY(h.started);
        // The second file is there to show that marking the first leaves its neighbour alone.
        h.server.on(groupPath, group({{false, false}, {false, false}}));
        QVERIFY(!runTask(h.cubit->logic().init()).failure);
        h.server.on(favoritePath, CannedAnswer::envelope(true), "POST");
        // The 200 ms leave a gap between the confirmed mark and the reread's answer, in which the
        // checks below can see the local change.
        h.server.on(groupPath, rereadFails ? failing(200) : group({{false, true}, {false, false}}, 200));
        // The call runs up to its first wait before returning, so the button is already busy on
        // the next line.
        auto task = h.cubit->logic().favorTapped(1, true);
        QVERIFY(h.cubit->state().favorButtonsloading == QList<int>{1});
        // Marked before the reread has answered.
        QTRY_VERIFY(h.favoriteOf(1));
        // The button is freed by the confirmation, without waiting for the reread.
        QVERIFY(h.cubit->state().favorButtonsloading.isEmpty());
        // The task ends well even if the reread failed, because the change itself was confirmed.
        QVERIFY(!runTask(std::move(task)).failure);
        // One GET from init and one from the reread.
        QCOMPARE(h.count(groupPath, "GET"), 2);
        // In the failing row no new list arrives, so the mark here is the one set locally on the
        // confirmation.
        QVERIFY(h.favoriteOf(1));
        QVERIFY(!h.favoriteOf(2));
        QCOMPARE(h.cubit->state().pageStatus, int(BookletGroupPageStatus::filled));
        QCOMPARE(h.cubit->state().fillteredBooklets().size(), 2);
    }

    // Two quick toggles: each button is busy only for its own file, and the first reread, slow
    // and older than the second toggle, cannot take back the second change.
    void twoQuickToggles() {
        Harness h;
        QVERIFY(h.started);
        // File 1 starts unmarked and file 2 marked, so the two taps go in opposite directions and
        // use different methods.
        h.server.on(groupPath, group({{false, false}, {false, true}}));
        QVERIFY(!runTask(h.cubit->logic().init()).failure);

        // The delays set the order: the mark is confirmed after about 100 ms and its reread
        // answers near 1300 ms, while the unmark is confirmed near 600 ms and reread at once. The
        // older reread therefore comes in last.
        CannedAnswer quickOk = CannedAnswer::envelope(true);
        quickOk.delayMs = 100;
        CannedAnswer slowOk = CannedAnswer::envelope(true);
        slowOk.delayMs = 600;
        h.server.on(favoritePath, quickOk, "POST");
        h.server.on(favoritePath, slowOk, "DELETE");
        // The first confirm's reread still sees file 2 marked, and answers late.
        h.server.on(groupPath, group({{false, true}, {false, true}}, 1200));
        auto first = h.cubit->logic().favorTapped(1, true);
        auto second = h.cubit->logic().favorTapped(2, false);
        // Both are busy together, in the order tapped; a single busy flag could not show this. The
        // extra parentheses keep the comma from splitting the macro's arguments.
        QVERIFY((h.cubit->state().favorButtonsloading == QList<int>{1, 2}));
        // Waits until the first reread has reached the server, so that it gets the old answer and
        // not the one set below.
        QTRY_COMPARE(h.count(groupPath, "GET"), 2);
        QVERIFY(h.favoriteOf(1));
        // The first confirmation frees its own button only; the unmark of file 2 is still waiting
        // for its answer.
        QVERIFY(h.cubit->state().favorButtonsloading == QList<int>{2});
        h.server.on(groupPath, group({{false, true}, {false, false}}));
        QVERIFY(!runTask(std::move(second)).failure);
        // Lets the late reread arrive before the marks are checked, as the test would otherwise
        // pass without having met it.
        QVERIFY(!runTask(std::move(first)).failure);
        // One GET from init and one reread for each toggle, so the older reread was sent and its
        // answer ignored, not skipped.
        QCOMPARE(h.count(groupPath, "GET"), 3);
        QVERIFY(h.favoriteOf(1));
        // The late answer still has file 2 marked, so applying it would turn this to true.
        QVERIFY(!h.favoriteOf(2));
        QVERIFY(h.cubit->state().favorButtonsloading.isEmpty());
    }

    void refusal_data() {
        QTest::addColumn<bool>("transportFailure");
        QTest::newRow("service says no") << false;
        QTest::newRow("request fails") << true;
    }
    // A refusal clears the busy mark and leaves the list and the marks as they were.
    void refusal() {
        QFETCH(bool, transportFailure);
        Harness h;
        QVERIFY(h.started);
        // The file starts marked, so a change shown in spite of the refusal would be seen as a
        // lost mark.
        h.server.on(groupPath, group({{false, true}}));
        QVERIFY(!runTask(h.cubit->logic().init()).failure);
        h.server.on(favoritePath,
                    transportFailure ? failing() : CannedAnswer::envelope(false, QJsonValue::Undefined, "no"),
                    "DELETE");
        const auto r = runTask(h.cubit->logic().favorTapped(1, false));
        // A failed request is reported as a failure; the service's "no" is not, though both leave
        // the mark in place.
        QCOMPARE(bool(r.failure), transportFailure);
        QVERIFY(h.favoriteOf(1));
        QVERIFY(h.cubit->state().favorButtonsloading.isEmpty());
        // The single GET is init's: with nothing changed there is nothing to read again.
        QCOMPARE(h.count(groupPath, "GET"), 1);
        QCOMPARE(h.cubit->state().pageStatus, int(BookletGroupPageStatus::filled));
    }

    // Signed out, a favorite tap sends nothing at all.
    void signedOutSendsNothing() {
        Harness h;
        QVERIFY(h.started);
        h.server.on(groupPath, group({{false, false}}));
        // Loaded while still signed in, so the tap has a real file to act on and just the sign-in
        // stands in its way.
        QVERIFY(!runTask(h.cubit->logic().init()).failure);
        *h.student.signedIn = false;
        // The load has already sent requests, so the check compares with this number and not with
        // zero.
        const int before = h.server.requestCount();
        QVERIFY(!runTask(h.cubit->logic().favorTapped(1, true)).failure);
        QCOMPARE(h.server.requestCount(), before);
        QVERIFY(h.cubit->state().favorButtonsloading.isEmpty());
    }

    // The question page's twin reads its own group and marks through its own address.
    void questionTwin() {
        // Uses the plain stack because Harness is built around the booklet cubit. The cubit below
        // is declared last and so is destroyed before the stack it points into.
        BusinessStack stack;
        QVERIFY(stack.started);
        FakeStudent student;
        QuestionGroupCubit cubit(stack.business.get(), student.token());
        cubit.setGroupId(3);
        // The one question is VIP, so the free filter used below must hide it; just its favorite
        // flag differs between the two answers.
        const auto answer = [](bool favorite) {
            const QJsonObject q{{"SampleQuestionId", 11},      {"Title", "سوال"},
                                {"Description", ""},           {"FilePath", "https://cdn.test/q.pdf"},
                                {"IsFavorite", favorite},      {"IsVip", true},
                                {"IsDownloadable", true},      {"BookletGroupId", 3},
                                {"BookletGroupName", "ریاضی"}, {"LevelId", 10},
                                {"LevelName", "دهم"}};
            return CannedAnswer::envelope(true, QJsonObject{{"SampleQuestionGroupId", 3},
                                                            {"LogoPicPath", ""},
                                                            {"BannerPicPath", ""},
                                                            {"Title", "ریاضی"},
                                                            {"LevelName", "دهم"},
                                                            {"SampleQuestions", QJsonArray{q}},
                                                            {"SimilarSampleQuestionGroups", QJsonArray{}}});
        };
        // The 3 must match the id given to setGroupId above.
        const QString groupAddress = QStringLiteral("/v1/Trainings/SampleQuestionGroups/3");
        stack.server.on(groupAddress, answer(false));
        stack.server.on(QStringLiteral("/v1/Trainings/StudentSampleQuestionFavorites"),
                        CannedAnswer::envelope(true), "POST");
        QVERIFY(!runTask(cubit.logic().init()).failure);
        cubit.onQuestionFilterAcessTypeChanged(QuestionAccessType::free);
        // The question is loaded but filtered out, so marking it below also shows that a tap does
        // not depend on the file being shown.
        QCOMPARE(cubit.state().fillteredQuestions().size(), 0);
        QCOMPARE(cubit.accessTypeLabel(), QStringLiteral("رایگان"));
        // Replaces the group's answer before the tap, so the reread brings the question back
        // marked.
        stack.server.on(groupAddress, answer(true));
        QVERIFY(!runTask(cubit.logic().favorTapped(11, true)).failure);
        // Request 0 is the load, 1 is the mark and 2 is the reread, so index 1 must be the POST.
        QCOMPARE(stack.server.requests().at(1).path,
                 QStringLiteral("/v1/Trainings/StudentSampleQuestionFavorites"));
        // The match is case sensitive, and the key must be the question's own, not the booklet's.
        QVERIFY(stack.server.requests().at(1).body.contains("\"SampleQuestionId\":11"));
        QCOMPARE(stack.server.lastRequest().path, groupAddress); // read again after the mark
        // Read from the group itself, since the filtered list is empty and could not show the
        // mark.
        QVERIFY(cubit.state().questionGroup()->sampleQuestions.at(0).isFavorite);
        QCOMPARE(cubit.state().fillteredQuestions().size(), 0); // the filter still holds
    }
};

// Starts a QCoreApplication without a GUI, whose event loop the local server and the waiting tasks
// need. The moc file follows because the Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(TestGroupCubits)
#include "tst_group_cubits.moc"
