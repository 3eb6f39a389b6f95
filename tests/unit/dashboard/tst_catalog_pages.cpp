// The list and dashboard screens against a local server, driven with keys and the mouse as a
// student does: the search box always ends with the list its empty text asks for, and the
// pull-to-refresh spinner stays for as long as the refresh is on its way.
#include "business_stack.h"
#include "modules/catalog/cubit/catalog_list_cubit.h"
#include "navigation/context_extentions.h"
#include "navigation/router/app_router.h"
#include "tool_kit/languages/localization.h"
#include "ui_kit/images/tint_image_provider.h"
#include "ui_kit/theme/fonts.h"
#include "ui_kit/theme/theme.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <memory>

#include "main/qml_plugins.h"

using namespace nivaro;
using namespace nivaro::test;

namespace {

// The same constants register the answers and pick out the recorded requests. The 7 at the end has
// to agree with the SectionId the tests pass to open().
const QString sectionPath = QStringLiteral("/v1/Trainings/Courses/Section/7");
const QString contentsPath = QStringLiteral("/v1/Contents/AppContents/0");

// Pictures come from the same local server.
QJsonObject course(const LocalHttpServer& server, int id) {
    // Both picture fields get the same address, /p2.png for id 2. The constructor of Screen serves
    // pictures for ids 1 and 2, so another id needs its own answer there.
    const QString picture = server.url(QStringLiteral("/p%1.png").arg(id)).toString();
    return QJsonObject{{"Id", id},
                       {"Name", "Physics"},
                       {"LogoPicPath", picture},
                       {"BannerPicPath", picture},
                       {"DiscountPercent", 0},
                       {"DiscountPrice", 1000},
                       {"IsVIPGift", false},
                       {"Price", 1000}};
}

// One screen in a window of its own, its service on 127.0.0.1.
struct Screen : BusinessStack {
    // The repository is registered here, before open() creates a page, so it is in place when the
    // page starts loading. The pictures and an empty level list get their answers here too; what
    // the lists themselves return is left to each test.
    Screen() {
        ContextExtentions::instance()->setContentRepositories(business.get(), nullptr);
        view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
        // The engine owns the provider and deletes it.
        view.engine()->addImageProvider(QStringLiteral("tint"), new TintImageProvider());
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        // A tiny picture is encoded to PNG in memory, so the test needs no image file on disk.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        picture.save(&png, "PNG");
        for (const char* path : {"/p1.png", "/p2.png"})
            server.on(QLatin1String(path), CannedAnswer::raw(200, png.data(), "image/png"));
        server.on(QStringLiteral("/v1/Trainings/Levels"), CannedAnswer::envelope(true, QJsonArray{}));
    }
    // The shared object outlives this screen. Its pointer is cleared in the destructor body, which
    // runs before the base class gives up the repository it points to.
    ~Screen() { ContextExtentions::instance()->setContentRepositories(nullptr, nullptr); }

    // Calling this again with another delay changes how later requests are answered; the tests use
    // that to load quickly and then refresh slowly.
    void answerSection(int delayMs) {
        CannedAnswer a = CannedAnswer::envelope(
            true, QJsonObject{{"Title", "دوره‌های تازه"},
                              {"Data", QJsonArray{course(server, 1), course(server, 2)}}});
        a.delayMs = delayMs;
        server.on(sectionPath, a);
    }
    // Two kinds of section are sent: one carrying its own courses and one with nothing but a type
    // and its id, so the dashboard has to cope with a section without "Items".
    void answerContents(int delayMs) {
        const QJsonArray sections{QJsonObject{{"Id", 3},
                                              {"Type", "Course"},
                                              {"TypeId", 1},
                                              {"Title", "New"},
                                              {"Items", QJsonArray{course(server, 1), course(server, 2)}}},
                                  QJsonObject{{"Id", 2}, {"Type", "Grade"}, {"TypeId", 10}}};
        CannedAnswer a = CannedAnswer::envelope(true, QJsonObject{{"FreeOnlineClass", QJsonValue::Null},
                                                                  {"ApplicationModal", QJsonValue::Null},
                                                                  {"Sections", sections}});
        a.delayMs = delayMs;
        server.on(contentsPath, a);
    }

    // Opens a screen of Nivaro.App at a route with the given path values.
    bool open(const QByteArray& type, const QVariantMap& params = {}) {
        // Held in a member because the view receives a plain pointer to it, which is still in use
        // after this method returns.
        component = std::make_unique<QQmlComponent>(view.engine());
        component->setData("import Nivaro.Catalog\nimport Nivaro.Dashboard\n" + type + " {}\n",
                           QUrl(QStringLiteral("qrc:/tests/Screen.qml")));
        // Creation is split in two so that "page" is set before completeCreate() runs the page's
        // completion handlers. With a plain create() the section page would start up without its
        // SectionId.
        QObject* object = component->beginCreate(view.engine()->rootContext());
        if (!object) {
            qWarning() << component->errorString();
            return false;
        }
        RoutePage page;
        page.params = params;
        object->setProperty("page", QVariant::fromValue(page));
        component->completeCreate();
        root = qobject_cast<QQuickItem*>(object);
        view.setContent(QUrl(), component.get(), root);
        view.resize(430, 900);
        view.show();
        view.requestActivate();
        // Key events go to the active window, so a test can't type until this has succeeded; false
        // means the window was not activated in time.
        return QTest::qWaitForWindowActive(&view);
    }

    // Searches by objectName through the whole tree below the root and gives null when nothing
    // matches. It needs a successful open() first, as root is null until then.
    template <class T = QQuickItem> T* find(const QString& name) const { return root->findChild<T*>(name); }
    // The page's own holder is read through its "cubit" property, so the tests look at the very
    // state the screen shows.
    CatalogListCubit* listCubit() const { return qvariant_cast<CatalogListCubit*>(root->property("cubit")); }
    // Scene coordinates are those of the window, which is what the QTest mouse functions expect.
    QPoint centreOf(const QQuickItem* item) const {
        return item->mapToScene(item->boundingRect().center()).toPoint();
    }

    // The path is compared whole and without the query, so requests to /v1/Trainings/Courses don't
    // include those to /v1/Trainings/Courses/Section/7. Each match adds 1.
    int requestsTo(const QString& path) const {
        int n = 0;
        for (const RecordedRequest& r : server.requests())
            n += r.path == path;
        return n;
    }
    // Without a match this is a default record with an empty path, not an error.
    RecordedRequest lastRequestTo(const QString& path) const {
        RecordedRequest last;
        for (const RecordedRequest& r : server.requests())
            if (r.path == path)
                last = r;
        return last;
    }

    // Pulls the given scrolling list down by `distance` pixels and lets it go.
    void pull(QQuickItem* list, int distance) {
        // The drag is centred on the list: for a distance of 200 and a centre at y 450 it runs
        // from 350 to 550. It moves in steps of 10 pixels, 16 ms apart, so that the list sees a
        // drag with many moves instead of one jump.
        const QPoint start = centreOf(list) - QPoint(0, distance / 2);
        QTest::mousePress(&view, Qt::LeftButton, {}, start);
        for (int y = 0; y <= distance; y += 10)
            QTest::mouseMove(&view, start + QPoint(0, y), 16);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, start + QPoint(0, distance), 16);
    }

    // Whether a student sees `item` at its centre: no other item is painted over it there.
    bool onTop(const QQuickItem* item) const {
        // Starts at the window's content item and goes down, at each level, into the topmost child
        // under the point. If that path leads into some other branch, the walk never meets the
        // item and ends with null, so the answer is false. Only geometry and visibility count: a
        // fully transparent item lying over the point also covers it.
        const QPointF point = item->mapToScene(item->boundingRect().center());
        const QQuickItem* at = view.contentItem();
        while (at && at != item) {
            QList<QQuickItem*> children = at->childItems();
            // Painted in order of z, then of declaration; the last painted one is on top.
            std::stable_sort(children.begin(), children.end(),
                             [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
            const QQuickItem* next = nullptr;
            // Walked from the back, because the last painted child comes last after the sort. The
            // point is mapped into each child's own coordinates before contains() is asked.
            for (auto it = children.crbegin(); it != children.crend() && !next; ++it)
                if ((*it)->isVisible() && (*it)->contains((*it)->mapFromScene(point)))
                    next = *it;
            at = next;
        }
        return at == item;
    }

    // The view is declared before the component, so the component is destroyed first, while the
    // view's engine still exists.
    QQuickView view;
    std::unique_ptr<QQmlComponent> component;
    QQuickItem* root = nullptr;
};

} // namespace

// Each data row builds a Screen of its own, with a fresh server, window and repository, so no
// request count or canned answer carries over. The theme, language and router are shared by the
// whole run and are set up once in initTestCase().
class TestCatalogPages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        loadBundledFonts();
        // Static, because the shared theme and language objects are given its address and live on
        // after this function returns.
        static QObject context;
        Theme::instance()->init(&context, 1);
        Localization::instance()->init(&context, 2);
        // The router is also one per process, so it is set up just once; the provider that reports
        // a signed-in student is in place before init().
        if (!AppRouter::instance()->isInitialized()) {
            AppRouter::instance()->setSignedInProvider([] { return true; });
            AppRouter::instance()->init(QString());
        }
    }
    // A binding loop leaves a page showing an older state than its holder's.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("Binding loop"))); }

    // Whatever the order of typing, Enter, clearing and the answers, a search box left empty ends
    // with the whole list: no filter flag, and the last request asks without a search text.
    void emptyBoxEndsWithFullList_data() {
        // Each row is a small script which the test carries out step by step. Answers take 300 ms
        // and every step is followed by a 20 ms pause, so what stands between "enter" and "settle"
        // happens while the search is still on its way.
        QTest::addColumn<QStringList>(
            "steps"); // "type X", "enter", "clear" (select all, delete), "button", "backspace", "settle"
        QTest::newRow("cleared after the answer")
            << QStringList{"type phy", "enter", "settle", "clear", "settle"};
        QTest::newRow("cleared with the button after the answer")
            << QStringList{"type phy", "enter", "settle", "button", "settle"};
        // The critical order: the request for "phy" is out, the box is emptied some 20 ms later,
        // and the filtered answer arrives when nobody wants it any more.
        QTest::newRow("cleared before the answer") << QStringList{"type phy", "enter", "clear", "settle"};
        QTest::newRow("cleared before the answer, Enter after it")
            << QStringList{"type phy", "enter", "clear", "settle", "enter", "settle"};
        QTest::newRow("cleared, then Enter, before the answer")
            << QStringList{"type phy", "enter", "clear", "enter", "settle"};
        QTest::newRow("cleared, then the button, before the answer")
            << QStringList{"type phy", "enter", "clear", "button", "settle"};
        QTest::newRow("cleared, typed and deleted before the answer")
            << QStringList{"type phy", "enter", "clear", "type x", "backspace", "settle"};
        // The box still holds "phy", so the added "s" makes the second search "phys"; its answer
        // is pending when the box is cleared.
        QTest::newRow("a filtered list searched again, cleared before the answer")
            << QStringList{"type phy", "enter", "settle", "type s", "enter", "clear", "settle"};
        // Here the box becomes empty on the second backspace, after passing through "p", not in
        // one edit as with "clear".
        QTest::newRow("deleted letter by letter before the answer")
            << QStringList{"type ph", "enter", "backspace", "backspace", "settle"};
    }
    void emptyBoxEndsWithFullList() {
        QFETCH(QStringList, steps);
        Screen s;
        QVERIFY(s.started);
        s.answerSection(300); // every answer takes a while, as on a real network
        QVERIFY(s.open("CoursesSectionPage", {{"SectionId", "7"}}));
        // Both the rows and the loading flag are awaited, so the first load can't be mistaken
        // later for the answer to a search.
        QTRY_COMPARE(s.listCubit()->itemModel()->rowCount(), 2);
        QTRY_VERIFY(!s.listCubit()->state().loading);
        auto* box = s.find(QStringLiteral("listSearch"));
        QVERIFY(box);
        auto* field = s.find(QStringLiteral("field"));
        QVERIFY(field);
        // Simulated keys reach whichever item has the active focus, so the field must hold it
        // before the first step.
        field->forceActiveFocus();
        QVERIFY(field->hasActiveFocus());

        for (const QString& step : steps) {
            if (step.startsWith(QLatin1String("type "))) {
                // Skips the five characters of "type " and sends the rest one key at a time. The
                // conversion limits the scripts to Latin letters.
                for (const QChar c : step.mid(5))
                    QTest::keyClick(&s.view, c.toLatin1());
            } else if (step == "enter")
                QTest::keyClick(&s.view, Qt::Key_Return);
            else if (step == "backspace")
                QTest::keyClick(&s.view, Qt::Key_Backspace);
            else if (step == "clear") {
                // Select all and delete empties the field in one edit, whatever its length.
                QTest::keyClick(&s.view, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(&s.view, Qt::Key_Backspace);
            } else if (step == "button")
                QTest::mouseClick(&s.view, Qt::LeftButton, {},
                                  s.centreOf(s.find(QStringLiteral("searchButton"))));
            else if (step == "settle")
                QTest::qWait(800); // longer than an answer takes
            else
                QFAIL(qPrintable("unknown step " + step));
            // Gives the event loop a turn, so bindings and new requests react to this step before
            // the next one.
            QTest::qWait(20);
        }
        QCOMPARE(box->property("text").toString(), QString());
        // Polled, because the request for the whole list may still be running after the last step.
        QTRY_VERIFY_WITH_TIMEOUT(!s.listCubit()->state().searched, 3000);
        QVERIFY(!box->property("isSearched").toBool());
        QVERIFY(!box->property("searching").toBool());
        // The key itself must be missing; an empty "SearchValue=" would fail as well. The server
        // returns two courses with or without a search, so the row count alone couldn't tell a
        // filtered list from the whole one.
        QVERIFY(!s.lastRequestTo(sectionPath).query().hasQueryItem(QStringLiteral("SearchValue")));
        QCOMPARE(s.listCubit()->itemModel()->rowCount(), 2);
    }

    // Pulling a filled screen down keeps the spinner up until the slow answer is in, then lets
    // it go; one request per pull.
    void refreshSpinnerStaysUntilTheAnswer_data() {
        // Each row pairs a QML type with the objectName of the list to be pulled on it.
        QTest::addColumn<QByteArray>("screen");
        QTest::addColumn<QString>("list");
        QTest::newRow("dashboard") << QByteArray("DashboardPage") << QStringLiteral("dashboardList");
        QTest::newRow("section page") << QByteArray("CoursesSectionPage") << QStringLiteral("itemsGrid");
        QTest::newRow("list page") << QByteArray("CoursesPage") << QStringLiteral("itemsGrid");
    }
    void refreshSpinnerStaysUntilTheAnswer() {
        QFETCH(QByteArray, screen);
        QFETCH(QString, list);
        Screen s;
        QVERIFY(s.started);
        const bool dashboard = screen == "DashboardPage";
        const QString path = dashboard                 ? contentsPath
                             : screen == "CoursesPage" ? QStringLiteral("/v1/Trainings/Courses")
                                                       : sectionPath;
        // Sets the answer for the screen under test, so the body can change the delay without
        // knowing which screen it has. The courses page gets a list of one course, built here.
        auto answer = [&](int delayMs) {
            if (dashboard)
                return s.answerContents(delayMs);
            if (screen != "CoursesPage")
                return s.answerSection(delayMs);
            CannedAnswer a =
                CannedAnswer::envelope(true, QJsonObject{{"Data", QJsonArray{course(s.server, 1)}}});
            a.delayMs = delayMs;
            s.server.on(path, a);
        };
        answer(0);
        QVERIFY(s.open(screen, {{"SectionId", "7"}}));
        auto* flick = s.find(list);
        QVERIFY(flick);
        QTRY_VERIFY(flick->isVisible());
        // The list page opens its filter sheet by itself after the first load; out of the way.
        if (auto* sheet = s.find<QObject>(QStringLiteral("filterSheet"))) {
            // The sheet needs time to open by itself; a close sent too early would be followed by
            // the opening, and the sheet would lie over the list during the pull.
            QTest::qWait(300);
            QMetaObject::invokeMethod(sheet, "close");
        }
        QTest::qWait(500);
        auto* spinner = s.find(QStringLiteral("refreshSpinner"));
        QVERIFY(spinner);
        QVERIFY(!spinner->isVisible());

        // Slowed down only now, after the first load, so that the spinner can be watched for 1.5
        // seconds.
        answer(1500);
        const int before = s.requestsTo(path);
        s.pull(flick, 200);
        // Shows that the pull itself sent the request, before the spinner is judged.
        QTRY_COMPARE(s.requestsTo(path), before + 1);
        // The list has long sprung back; the answer is still a second away.
        QTest::qWait(600);
        QVERIFY2(spinner->isVisible(), "the spinner stays while the refresh runs");
        QVERIFY2(s.onTop(spinner), "the spinner is drawn over the list");
        // About 900 ms of the delay are left after the wait above, well within the 3 seconds
        // allowed.
        QTRY_VERIFY_WITH_TIMEOUT(!spinner->isVisible(), 3000);
        // Counted again at the end, to catch a second request sent while the first was running or
        // when its answer came in.
        QCOMPARE(s.requestsTo(path), before + 1);
    }
};

// The windows need a GUI application, which this macro creates.
QTEST_MAIN(TestCatalogPages)
#include "tst_catalog_pages.moc"
