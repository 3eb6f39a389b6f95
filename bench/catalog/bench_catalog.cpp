// The courses list against the demo service scaled to about 10,000 courses, each with a picture
// address of its own. Per run a fresh list page is created; the clock starts when the service
// client's network layer reports the list answer finished and stops at the first frame that
// shows the filled grid. Then the grid is scrolled to the end and back, twice, and the resident
// memory is read after each pass.
//   bench_catalog [runs] [scale] [--no-scroll]
#include "../bench_stats.h"
#include "../bench_window.h"
#include "data_providers/business_ws/business_http_client.h"
#include "data_providers/business_ws/business_urls.h"
#include "domains/business_repository/business_repository.h"
#include "navigation/context_extentions.h"
#include "tool_kit/languages/localization.h"
#include "ui_kit/controls/network_images.h"
#include "ui_kit/images/tint_image_provider.h"
#include "ui_kit/theme/fonts.h"
#include "ui_kit/theme/theme.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <unistd.h>

#include "main/qml_plugins.h"

using namespace std::chrono_literals;

using nivaro::bench::nextFrame;
using nivaro::bench::rssMiB;
using nivaro::bench::settle;

using nivaro::bench::median;
using nivaro::bench::percentile;

// Runs in two phases that share one page pointer. The timed runs each replace the page, and the
// scroll phase then works on the page left by the last run. Progress goes to stderr and the single
// JSON line to stdout, so a caller can parse stdout as it is. A failed start or a list that never
// shows ends the program with 1 and no JSON.
int main(int argc, char** argv) {
    // Declared first and so destroyed last, after the view, the client and the service that use it
    // or its directory.
    const nivaro::bench::BenchProcess process;
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    // Taking the flag out of the list keeps the positions of the other arguments, so "--no-scroll
    // 3 100" and "3 100 --no-scroll" both mean 3 runs at scale 100.
    const bool scroll = !args.removeAll(QStringLiteral("--no-scroll"));
    // toInt gives 0 for text that is no number, and max lifts that to 1. At least one run is
    // needed because toFrame.front() is read at the end.
    const int runs = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 7;
    const int scale = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 417; // 24 x 417 = 10,008 courses

    // The early returns below do not stop the service themselves; the QProcess destructor kills a
    // child that is still running.
    QProcess service;
    const QString portFile = process.home().filePath(QStringLiteral("port"));
    // Port 0 lets the system pick a free port, and the service passes the number back through the
    // port file.
    service.setProgram(QStringLiteral(DEVSERVICE_BIN));
    service.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--port-file"),
                          portFile, QStringLiteral("--scale"), QString::number(scale),
                          QStringLiteral("--distinct-pictures"), QStringLiteral("--quiet")});
    // Only the child's error output is passed on. Its standard output stays in the QProcess and
    // cannot mix with the JSON line.
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service.start();
    QElapsedTimer wait;
    wait.start();
    // The file can exist before the number is in it, so its size is tested as well. The wait gives
    // up after 30 seconds.
    while (!QFile::exists(portFile) || QFile(portFile).size() == 0) {
        if (wait.elapsed() > 30000 || service.state() == QProcess::NotRunning) {
            std::fprintf(stderr, "the demo service did not start\n");
            return 1;
        }
        QThread::msleep(20);
    }
    QFile pf(portFile);
    pf.open(QIODevice::ReadOnly);
    const QString base =
        QStringLiteral("http://127.0.0.1:%1").arg(QString::fromLatin1(pf.readAll().trimmed()));

    nivaro::loadBundledFonts();
    // Static, so the object whose address both singletons receive outlives all of main's locals.
    static QObject root;
    nivaro::Theme::instance()->init(&root, 1);
    nivaro::Localization::instance()->init(&root, 2);

    nivaro::BusinessHttpClient client(
        false, [](const nivaro::DictionaryText&) {}, [] {}, base);
    client.setTimeouts(30s, 30s, 30s);
    nivaro::BusinessUrls urls(base);
    nivaro::BusinessRepository business(client, urls);
    // The QML text below passes no repository to the page, so this has to happen before the first
    // page is created.
    nivaro::ContextExtentions::instance()->setContentRepositories(&business, nullptr);

    // The moment the list answer is complete, before the client reads it.
    QElapsedTimer clock;
    // Started once and not restarted; all time stamps are readings of this clock and can be
    // subtracted from each other. A stamp of -1 means "not yet".
    clock.start();
    qint64 answerAt = -1;
    // Only the path is compared, so a query string does not matter and replies for other paths
    // leave answerAt alone.
    const QString coursesPath = QUrl(urls.courses).path();
    auto* net = client.findChild<QNetworkAccessManager*>();
    if (!net) {
        std::fprintf(stderr, "no network manager in the client\n");
        return 1;
    }
    // If more than one reply arrives for this path in a run, the latest one sets the start time.
    QObject::connect(net, &QNetworkAccessManager::finished, &app, [&](QNetworkReply* reply) {
        if (reply->url().path() == coursesPath)
            answerAt = clock.nsecsElapsed();
    });

    QQuickView view;
    QQuickItem* top = nivaro::bench::showPageWindow(view, nivaro::Theme::instance()->background());

    // The component is set up once and only instantiated per run, which keeps compiling the QML
    // text out of the run times.
    QQmlComponent pageComponent(view.engine());
    pageComponent.setData("import Nivaro.Catalog\nCoursesPage { anchors.fill: parent }",
                          QUrl(QStringLiteral("qrc:/bench/Page.qml")));
    if (pageComponent.isError()) {
        std::fprintf(stderr, "%s\n", qPrintable(pageComponent.errorString()));
        return 1;
    }

    std::vector<double> toFrame, toState;
    int items = 0;
    std::unique_ptr<QQuickItem> page;
    for (int run = 0; run < runs; ++run) {
        // The old page goes first and gets 200 ms to wind down. answerAt is cleared only after
        // that, so an answer arriving during the pause is not taken for the new page's.
        page.reset();
        settle(200ms);
        answerAt = -1;
        // Creation is split so that the parent is in place before completion; the page anchors
        // itself to it. setParentItem sets only the visual parent, and the unique_ptr remains the
        // owner.
        page.reset(qobject_cast<QQuickItem*>(pageComponent.beginCreate(view.engine()->rootContext())));
        page->setParentItem(top);
        pageComponent.completeCreate();
        auto* grid = page->findChild<QQuickItem*>(QStringLiteral("itemsGrid"));
        qint64 stateAt = -1;
        // Keeps only the first change to visible. A grid that is visible from the start sends no
        // such change, and stateAt stays -1.
        QMetaObject::Connection stateConn = QObject::connect(grid, &QQuickItem::visibleChanged, &app, [&] {
            if (grid->isVisible() && stateAt < 0)
                stateAt = clock.nsecsElapsed();
        });
        qint64 frameAt = -1;
        QEventLoop loop;
        // Swaps before the answer, or with a hidden or empty grid, are ignored. With the loop as
        // context the lambda runs on the main thread, where the grid may be read.
        QMetaObject::Connection frameConn = QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, [&] {
            if (answerAt >= 0 && grid->isVisible() && grid->property("count").toInt() > 0) {
                frameAt = clock.nsecsElapsed();
                loop.quit();
            }
        });
        // The timer is tied to the loop, so one that has not fired is dropped when the loop goes
        // out of scope. If it does fire, frameAt is still -1 and the run counts as failed.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(frameConn);
        // The lambda refers to variables of this run while its context, the application, lives on,
        // so the connection must end here.
        QObject::disconnect(stateConn);
        if (frameAt < 0) {
            std::fprintf(stderr, "run %d: the list never showed\n", run + 1);
            return 1;
        }
        items = grid->property("count").toInt();
        // Nanoseconds to milliseconds: 12,500,000 ns becomes 12.5.
        toFrame.push_back((frameAt - answerAt) / 1e6);
        toState.push_back(stateAt >= 0 ? (stateAt - answerAt) / 1e6 : -1);
        std::fprintf(stderr, "run %d: %d items, answer->grid shown %.1f ms, answer->first frame %.1f ms\n",
                     run + 1, items, toState.back(), toFrame.back());
    }

    // With --no-scroll this first reading is the one reported and both pass values stay -1.
    // Otherwise it is read again after the page has settled.
    double rssBefore = rssMiB(), rssPass1 = -1, rssPass2 = -1;
    double passSeconds = 0;
    int frames = 0;
    // The work of each scrolling frame: from the start of the frame (before the grid lays out and
    // makes or reuses its delegates) to the swapped picture; waiting for the next frame is not in it.
    std::vector<double> frameWork;
    qint64 frameStart = -1;
    QObject::connect(&view, &QQuickWindow::afterAnimating, &app, [&] { frameStart = clock.nsecsElapsed(); });
    // frames is raised only after nextFrame returns, so frames drawn before the first scroll step
    // are left out. Clearing frameStart pairs each swap with at most one frame start.
    QObject::connect(&view, &QQuickWindow::frameSwapped, &app, [&] {
        if (scroll && frameStart >= 0 && frames > 0)
            frameWork.push_back((clock.nsecsElapsed() - frameStart) / 1e6);
        frameStart = -1;
    });
    if (scroll) {
        settle(1s);
        rssBefore = rssMiB();
        auto* grid = page->findChild<QQuickItem*>(QStringLiteral("itemsGrid"));
        for (int pass = 0; pass < 2; ++pass) {
            QElapsedTimer t;
            t.start();
            const double step = view.height() / 2.0;
            // Down to the end, then back up, half a screen a frame.
            for (int dir : {1, -1}) {
                for (;;) {
                    // The limits are read anew at each step, since the content height may change
                    // while scrolling. With content 5000, bottom margin 20 and grid height 800 the
                    // end is 4220; a top margin of 16 puts the top at -16.
                    const double y = grid->property("contentY").toDouble();
                    const double top = -grid->property("topMargin").toDouble();
                    const double end = grid->property("contentHeight").toDouble() +
                                       grid->property("bottomMargin").toDouble() - grid->height();
                    const double next = dir > 0 ? std::min(y + step, end) : std::max(y - step, top);
                    grid->setProperty("contentY", next);
                    nextFrame(view);
                    QCoreApplication::processEvents();
                    ++frames;
                    // Comparing doubles exactly works here because min and max return one of their
                    // two arguments unchanged, so the last step equals the limit itself.
                    if (next == (dir > 0 ? end : top))
                        break;
                }
            }
            // These two seconds are part of passSeconds.
            settle(2s);
            passSeconds = t.elapsed() / 1000.0;
            (pass == 0 ? rssPass1 : rssPass2) = rssMiB();
            std::fprintf(stderr, "pass %d: %.1f s, RSS %.1f MiB\n", pass + 1, passSeconds,
                         pass == 0 ? rssPass1 : rssPass2);
        }
    }

    // The first run is reported by itself and left out of the medians unless it is the only one,
    // so 7 runs give medians over 6. frame_work_max_ms is -1 when nothing was scrolled.
    std::printf(
        "{\"bench\":\"catalog_courses\",\"items\":%d,\"runs\":%d,\"first_run_ms\":%.1f,\"median_ms\":%.1f,"
        "\"median_to_grid_ms\":%.1f,\"rss_after_first_frame_mib\":%.1f,\"rss_after_pass1_mib\":%.1f,"
        "\"rss_after_pass2_mib\":%.1f,\"scroll_frames\":%d,\"frame_work_median_ms\":%.2f,"
        "\"frame_work_p95_ms\":%.2f,\"frame_work_max_ms\":%.2f}\n",
        items, runs, toFrame.front(),
        median(std::vector<double>(toFrame.begin() + (runs > 1 ? 1 : 0), toFrame.end())),
        median(std::vector<double>(toState.begin() + (runs > 1 ? 1 : 0), toState.end())), rssBefore, rssPass1,
        rssPass2, frames, median(frameWork), percentile(frameWork, 0.95),
        frameWork.empty() ? -1.0 : *std::max_element(frameWork.begin(), frameWork.end()));
    // The page is destroyed while the view, the client and the service still exist. The service
    // then gets up to 5 seconds to end by itself.
    page.reset();
    service.terminate();
    service.waitForFinished(5000);
    return 0;
}
