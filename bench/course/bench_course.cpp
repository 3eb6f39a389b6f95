// The course page of a course with 60 meetings, its answer served by a local server on 127.0.0.1
// (the demo service's courses have 4 to 6). Per run a fresh page is created; the clock starts when
// the service client's network layer reports the course answer finished and stops at the first
// swapped frame that shows the meetings. Baseline in the same run: the same window showing a
// plain Column of 60 text rows made from the same answer parsed with QJsonDocument alone. Then the
// page is scrolled to the end and back, half a screen a frame, twice, and the resident memory is
// read after each pass.
//   bench_course [runs] [meetings]
#include "../bench_stats.h"
#include "../bench_window.h"
#include "data_providers/business_ws/business_http_client.h"
#include "data_providers/business_ws/business_urls.h"
#include "data_providers/hive_db/app_box.h"
#include "data_providers/hive_db/box_key_source.h"
#include "data_providers/hive_db/hive_db.h"
#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/user_repository.h"
#include "local_http_server.h"
#include "navigation/context_extentions.h"
#include "navigation/router/app_router.h"
#include "task_runner.h"
#include "tool_kit/languages/localization.h"
#include "ui_kit/controls/network_images.h"
#include "ui_kit/images/tint_image_provider.h"
#include "ui_kit/theme/fonts.h"
#include "ui_kit/theme/theme.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <unistd.h>

#include "main/qml_plugins.h"

using namespace std::chrono_literals;
using namespace nivaro;

using nivaro::bench::nextFrame;
using nivaro::bench::rssMiB;
using nivaro::bench::settle;

namespace {

// A course as the service sends it, with `count` meetings (the second one bought), as a signed-in
// student with one meeting would see it.
QJsonObject courseAnswer(int count) {
    // Ids start at 701, so the single id 702 in the access list below is the second meeting. With
    // a count of 1 that id matches no meeting.
    QJsonArray meetings;
    for (int k = 1; k <= count; ++k) {
        // The first meeting is free, with price, discount price and percentage all 0. The others
        // cost 150000 and, at 20 percent off, 150000 * 80 / 100 = 120000.
        const int price = k == 1 ? 0 : 150000;
        meetings.append(
            QJsonObject{{"Id", 700 + k},
                        {"CourseId", 7},
                        {"Name", QStringLiteral("جلسه %1: حل تمرین های فصل %1 و مرور نکته های کلیدی").arg(k)},
                        {"Price", price},
                        {"DiscountPrice", price * 80 / 100},
                        {"DiscountPercent", price > 0 ? 20 : 0},
                        {"StartDateTime", "1403/07/01 16:00"},
                        {"HasBooklet", true},
                        {"HasExam", k % 2 == 0},
                        {"HasHomework", k % 3 != 0},
                        {"HasVideo", true},
                        {"TeacherFullName", QStringLiteral("مریم احمدی")}});
    }
    // The course's own prices follow the same 20 percent: 9,000,000 becomes 7,200,000. Access to
    // the entire course is false, so the one bought meeting is carried by the id list alone.
    return QJsonObject{{"StudentAccessToCourse", QJsonObject{{"IsAccessToEntireCourse", false},
                                                             {"AvalibleCourseMeetingIds", QJsonArray{702}}}},
                       {"Id", 7},
                       {"Name", QStringLiteral("ریاضی نهم: دوره کامل سال")},
                       {"BannerPicPath", ""},
                       {"CourseTypeName", QStringLiteral("ویدیویی")},
                       {"Price", 9000000},
                       {"DiscountPrice", 7200000},
                       {"DiscountPercent", 20},
                       {"TeacherFullName", QStringLiteral("مریم احمدی")},
                       {"CourseMeetings", meetings},
                       {"SimilarCoures", QJsonArray{}},
                       {"IsVIPGift", false},
                       {"AppDescription", QStringLiteral("همه فصل های کتاب در شصت جلسه، با تمرین و آزمونک.")},
                       {"CourseCategoryType", 1},
                       {"CountCourseStudents", 120},
                       {"Capacity", 300},
                       {"CourseDuration", 90},
                       {"LevelName", QStringLiteral("نهم")},
                       {"LessonName", QStringLiteral("ریاضی")}};
}

} // namespace

using nivaro::bench::median;

// Each run measures the page and then the baseline in the same window, so both meet the same
// conditions. The last run's page is kept for the scroll phase. Progress goes to stderr and the
// one JSON line to stdout; a failed set-up or meetings that never show end the program with 1 and
// no JSON.
int main(int argc, char** argv) {
    // Declared first, so it outlives everything below that works with files in its home directory.
    const nivaro::bench::BenchProcess process;
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Text that is no number reads as 0 and is lifted to 1. One run at least is needed, because
    // the scroll phase uses the page it leaves behind.
    const int runs = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 9;
    const int count = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 60;

    test::LocalHttpServer server;
    if (!server.start()) {
        std::fprintf(stderr, "the local server did not start\n");
        return 1;
    }
    const QString base = server.baseUrl().toString();
    const QJsonObject course = courseAnswer(count);
    // Serialized once, before any timing. Both addresses serve these same bytes, so the page and
    // the baseline parse identical input.
    const QByteArray answerBytes =
        QJsonDocument(QJsonObject{{"IsSuccess", true}, {"Message", QJsonValue::Null}, {"Value", course}})
            .toJson(QJsonDocument::Compact);
    // The 7 in this path has to agree with the course id in the answer, the path tested in the
    // finished handler and the CourseId of the route below.
    server.on(QStringLiteral("/v1/Trainings/Courses/7"),
              test::CannedAnswer::raw(200, answerBytes, "application/json"));
    server.on(QStringLiteral("/baseline"), test::CannedAnswer::raw(200, answerBytes, "application/json"));

    // The store (signed out: the course is read without a token) and the theme, as at start-up.
    HiveDB::setDirectoryOverride(process.home().filePath(QStringLiteral("store")));
    // The directory and the key source are both set before HiveDB::init, so the store opens with
    // them and its files lie under the benchmark's own home directory.
    HiveDB::setKeySource(
        std::make_shared<FileKeySource>(process.home().filePath(QStringLiteral("keys.json"))));
    // A true result means failure here. The || chain keeps the order: the box is opened only after
    // init has succeeded, and the user repository only after the box.
    if (test::runVoid(HiveDB::init()) || test::runVoid(AppBox::open()) ||
        test::runVoid(UserRepository::open())) {
        std::fprintf(stderr, "the store did not open\n");
        return 1;
    }
    UserRepository user;
    loadBundledFonts();
    // Static, so it is still there when main's locals, the view among them, are destroyed.
    static QObject root;
    Theme::instance()->init(&root, 1);
    Localization::instance()->init(&root, 2);

    BusinessHttpClient client(
        false, [](const DictionaryText&) {}, [] {}, base);
    client.setTimeouts(30s, 30s, 30s);
    BusinessUrls urls(base);
    // The repository is given the client and the addresses, so it is declared after them and
    // destroyed before them.
    BusinessRepository business(client, urls);
    // The page gets only a route from this program; the user and course repositories are
    // registered here, before the first page is created.
    ContextExtentions::instance()->setRepositories(nullptr, &user);
    ContextExtentions::instance()->setContentRepositories(&business, nullptr);

    QElapsedTimer clock;
    // Runs through the whole program without a restart, so the stamps taken for the page and for
    // the baseline are plain differences on one time line.
    clock.start();
    qint64 answerAt = -1;
    // The manager is looked up by type among the client's child objects, which gives access to its
    // finished signal without any change to the client.
    auto* net = client.findChild<QNetworkAccessManager*>();
    if (!net) {
        std::fprintf(stderr, "no network manager in the client\n");
        return 1;
    }
    // The stamp is taken when the reply is finished, so reading and decoding the answer count
    // towards the page's time.
    QObject::connect(net, &QNetworkAccessManager::finished, &app, [&](QNetworkReply* reply) {
        if (reply->url().path() == QLatin1String("/v1/Trainings/Courses/7"))
            answerAt = clock.nsecsElapsed();
    });

    QQuickView view;
    QQuickItem* top = nivaro::bench::showPageWindow(view, Theme::instance()->background());

    // Both components are prepared before the loop; the runs pay for creating the objects but not
    // for compiling the QML text.
    QQmlComponent pageComponent(view.engine());
    pageComponent.setData("import Nivaro.Course\nCoursePage { anchors.fill: parent }",
                          QUrl(QStringLiteral("qrc:/bench/Page.qml")));
    // The baseline: the same answer parsed by QJsonDocument alone, one text row per meeting.
    QQmlComponent baselineComponent(view.engine());
    // The Repeater builds a row for each entry as soon as the list is assigned and recycles none.
    // Rows have a fixed height of 50, so 60 meetings make a column of 3000.
    baselineComponent.setData(R"(import QtQuick
Flickable {
    id: root
    property var meetings: []
    anchors.fill: parent
    contentHeight: column.height
    Column {
        id: column
        objectName: "rows"
        width: root.width
        Repeater { model: root.meetings; Text { required property var modelData; width: column.width; height: 50; text: modelData.Name } }
    }
})",
                              QUrl(QStringLiteral("qrc:/bench/Baseline.qml")));
    // Both error texts are printed together; the one of a component without errors adds nothing.
    if (pageComponent.isError() || baselineComponent.isError()) {
        std::fprintf(stderr, "%s%s\n", qPrintable(pageComponent.errorString()),
                     qPrintable(baselineComponent.errorString()));
        return 1;
    }
    // Filled in by hand in place of a navigation. The name holds the pattern, the location the
    // address made from it, and params the value for the pattern's placeholder.
    RoutePage route;
    route.key = 1;
    route.name = QStringLiteral("course/:CourseId");
    route.location = QStringLiteral("/dashboard/course/7");
    route.params = {{QStringLiteral("CourseId"), QStringLiteral("7")}};

    // A manager of its own keeps the baseline's replies away from the handler that sets answerAt.
    QNetworkAccessManager bare;
    std::vector<double> toFrame, baseline;
    std::unique_ptr<QQuickItem> page;
    for (int run = 0; run < runs; ++run) {
        // The page.
        page.reset();
        // Time for the old page to wind down. answerAt is cleared afterwards, so a late answer to
        // the old page cannot start the new page's clock.
        settle(200ms);
        answerAt = -1;
        page.reset(qobject_cast<QQuickItem*>(pageComponent.beginCreate(view.engine()->rootContext())));
        // The route is set between beginCreate and completeCreate, so that it is already there
        // when the page's completion handlers run. The same goes for the parent, which the anchors
        // refer to.
        page->setProperty("page", QVariant::fromValue(route));
        page->setParentItem(top);
        pageComponent.completeCreate();
        auto* meetings = page->findChild<QQuickItem*>(QStringLiteral("meetings"));
        qint64 frameAt = -1;
        {
            QEventLoop loop;
            // The answer alone is not enough: the meetings must also be visible and have a height,
            // so a frame that still shows the loading state does not stop the clock.
            auto c = QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, [&] {
                if (answerAt >= 0 && meetings->isVisible() && meetings->height() > 0) {
                    frameAt = clock.nsecsElapsed();
                    loop.quit();
                }
            });
            // Bound to the loop and dropped with it, so an unused timeout cannot reach into a
            // later run. When it fires first, frameAt is still -1.
            QTimer::singleShot(30000, &loop, &QEventLoop::quit);
            loop.exec();
            QObject::disconnect(c);
        }
        if (frameAt < 0) {
            std::fprintf(stderr, "run %d: the meetings never showed\n", run + 1);
            return 1;
        }
        toFrame.push_back((frameAt - answerAt) / 1e6);

        // The baseline, in the same window.
        std::unique_ptr<QQuickItem> plain(qobject_cast<QQuickItem*>(baselineComponent.create()));
        // The page stays alive but hidden while the baseline is shown, since the scroll phase may
        // still need it.
        plain->setParentItem(top);
        page->setVisible(false);
        // One frame goes by before the request is sent, so that the work of hiding the page and
        // showing the empty baseline is kept out of the baseline's time.
        nextFrame(view);
        qint64 bareAt = -1, bareFrame = -1;
        {
            QNetworkReply* reply = bare.get(QNetworkRequest(server.url(QStringLiteral("/baseline"))));
            QEventLoop loop;
            // The stamp comes before readAll, so parsing the answer and building the rows are both
            // counted, just as they are for the page.
            QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
                bareAt = clock.nsecsElapsed();
                const QJsonArray list = QJsonDocument::fromJson(reply->readAll())
                                            .object()
                                            .value(QStringLiteral("Value"))
                                            .toObject()
                                            .value(QStringLiteral("CourseMeetings"))
                                            .toArray();
                // Assigning the property replaces the Repeater's model, and the rows are created
                // within this call. Each list entry becomes the modelData of one row.
                plain->setProperty("meetings", list.toVariantList());
                // The reply is still sending its finished signal at this point, so it may only be
                // deleted later from the event loop.
                reply->deleteLater();
            });
            auto c = QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, [&] {
                if (bareAt >= 0) {
                    bareFrame = clock.nsecsElapsed();
                    loop.quit();
                }
            });
            QTimer::singleShot(30000, &loop, &QEventLoop::quit);
            loop.exec();
            QObject::disconnect(c);
        }
        baseline.push_back(bareFrame >= 0 ? (bareFrame - bareAt) / 1e6 : -1);
        // The baseline is removed before the page is shown again, so the next run and the scroll
        // phase have only the page in the window.
        plain.reset();
        page->setVisible(true);
        std::fprintf(stderr, "run %d: answer->first frame %.1f ms (baseline %.1f ms)\n", run + 1,
                     toFrame.back(), baseline.back());
    }

    // Scrolling: down to the end and back up, half a screen a frame, twice.
    settle(1s);
    // Read after a second of rest, with the page of the last run on screen.
    const double rssBefore = rssMiB();
    double rssPass[2] = {-1, -1};
    auto* scroller = page->findChild<QQuickItem*>(QStringLiteral("courseScroller"));
    int frames = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const double step = view.height() / 2.0;
        for (int dir : {1, -1}) {
            for (;;) {
                const double y = scroller->property("contentY").toDouble();
                // Content 4000 in a scroller 800 high ends at 3200. Content shorter than the
                // scroller gives 0 instead of a negative position, and each direction then takes a
                // single frame.
                const double end =
                    std::max(0.0, scroller->property("contentHeight").toDouble() - scroller->height());
                const double next = dir > 0 ? std::min(y + step, end) : std::max(y - step, 0.0);
                scroller->setProperty("contentY", next);
                nextFrame(view);
                QCoreApplication::processEvents();
                ++frames;
                // min and max hand back one of their arguments unchanged, so the exact comparison
                // is met on the step that reaches the limit.
                if (next == (dir > 0 ? end : 0.0))
                    break;
            }
        }
        settle(2s);
        rssPass[pass] = rssMiB();
        std::fprintf(stderr, "pass %d: RSS %.1f MiB\n", pass + 1, rssPass[pass]);
    }

    // Drops the first run, which also pays for one-time work, unless it is the only one. With 9
    // runs the median is taken over 8 values.
    const auto rest = [&](const std::vector<double>& v) {
        return median(std::vector<double>(v.begin() + (v.size() > 1 ? 1 : 0), v.end()));
    };
    // The ratio divides the page's median by the baseline's, both without the first run: 30 ms
    // against 12 ms would print 2.50.
    std::printf(
        "{\"bench\":\"course_page\",\"meetings\":%d,\"runs\":%d,\"first_run_ms\":%.1f,\"median_ms\":%.1f,"
        "\"baseline_median_ms\":%.1f,\"ratio\":%.2f,\"rss_before_scrolling_mib\":%.1f,"
        "\"rss_after_pass1_mib\":%.1f,\"rss_after_pass2_mib\":%.1f,\"scroll_frames\":%d}\n",
        count, runs, toFrame.front(), rest(toFrame), rest(baseline), rest(toFrame) / rest(baseline),
        rssBefore, rssPass[0], rssPass[1], frames);
    // Destroys the page while the window, the repositories and the server it may be using still
    // exist.
    page.reset();
    return 0;
}
