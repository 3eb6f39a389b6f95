// The search page against the demo service scaled so that an empty search answers 2,000 hits
// across its five sections (80 per scale step). Per run a fresh page is created; the clock starts
// when the service client's network layer reports the search answer finished and stops at the
// first frame that shows the hits. Then every section is opened, the list is scrolled to the end
// and back, twice, and the resident memory is read after each pass.
//   bench_search [runs] [scale]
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

// Three stages follow each other: loading the page again and again against the clock, opening all
// sections of the last page, and scrolling that page. Only the JSON line goes to stdout. A service
// that does not start, hits that never show or a missing sections model end the program with 1.
int main(int argc, char** argv) {
    // First in, last out: the port file lies in its home directory, and all other locals are
    // destroyed before it.
    const nivaro::bench::BenchProcess process;
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 7;
    const int scale = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 25; // 80 x 25 = 2,000 hits

    // On an early return the QProcess destructor kills the service; only a full run reaches the
    // orderly stop at the end.
    QProcess service;
    const QString portFile = process.home().filePath(QStringLiteral("port"));
    // The service is asked for any free port and writes the number to the port file, so no fixed
    // port has to be available.
    service.setProgram(QStringLiteral(DEVSERVICE_BIN));
    service.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--port-file"),
                          portFile, QStringLiteral("--scale"), QString::number(scale),
                          QStringLiteral("--quiet")});
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service.start();
    QElapsedTimer wait;
    wait.start();
    // An existing but empty file means the number is not written yet. After 30 seconds the wait
    // ends with an error.
    while (!QFile::exists(portFile) || QFile(portFile).size() == 0) {
        if (wait.elapsed() > 30000 || service.state() == QProcess::NotRunning) {
            std::fprintf(stderr, "the demo service did not start\n");
            return 1;
        }
        QThread::msleep(20);
    }
    QFile pf(portFile);
    pf.open(QIODevice::ReadOnly);
    // trimmed removes a line end after the number, which would otherwise become part of every
    // address.
    const QString base =
        QStringLiteral("http://127.0.0.1:%1").arg(QString::fromLatin1(pf.readAll().trimmed()));

    nivaro::loadBundledFonts();
    static QObject root;
    nivaro::Theme::instance()->init(&root, 1);
    nivaro::Localization::instance()->init(&root, 2);

    nivaro::BusinessHttpClient client(
        false, [](const nivaro::DictionaryText&) {}, [] {}, base);
    client.setTimeouts(30s, 30s, 30s);
    nivaro::BusinessUrls urls(base);
    nivaro::BusinessRepository business(client, urls);
    nivaro::ContextExtentions::instance()->setContentRepositories(&business, nullptr);

    QElapsedTimer clock;
    clock.start();
    qint64 answerAt = -1;
    // Compared without the query string, so the search text and other parameters play no part in
    // recognizing the answer.
    const QString searchPath = QUrl(urls.search).path();
    auto* net = client.findChild<QNetworkAccessManager*>();
    if (!net) {
        std::fprintf(stderr, "no network manager in the client\n");
        return 1;
    }
    // Stamps the end of the transfer; whatever the client does with the answer afterwards is in
    // the measured time.
    QObject::connect(net, &QNetworkAccessManager::finished, &app, [&](QNetworkReply* reply) {
        if (reply->url().path() == searchPath)
            answerAt = clock.nsecsElapsed();
    });

    QQuickView view;
    QQuickItem* top = nivaro::bench::showPageWindow(view, nivaro::Theme::instance()->background());

    // Compiled once for all runs, while each run creates its own page from it.
    QQmlComponent pageComponent(view.engine());
    pageComponent.setData("import Nivaro.Search\nSearchPage { anchors.fill: parent }",
                          QUrl(QStringLiteral("qrc:/bench/Page.qml")));
    if (pageComponent.isError()) {
        std::fprintf(stderr, "%s\n", qPrintable(pageComponent.errorString()));
        return 1;
    }

    // Five headers and three skeleton rows each while loading; more rows once the hits are in.
    constexpr int loadingRows = 5 * 4;
    std::vector<double> toFrame;
    int rows = 0;
    std::unique_ptr<QQuickItem> page;
    for (int run = 0; run < runs; ++run) {
        // The order matters: the old page is removed, its leftover events get 200 ms, and only
        // then is answerAt cleared, so a late answer cannot count for the new page.
        page.reset();
        settle(200ms);
        answerAt = -1;
        page.reset(qobject_cast<QQuickItem*>(pageComponent.beginCreate(view.engine()->rootContext())));
        // The parent is set before completeCreate because the page's anchors refer to it.
        // Ownership stays with the unique_ptr.
        page->setParentItem(top);
        pageComponent.completeCreate();
        auto* list = page->findChild<QQuickItem*>(QStringLiteral("searchResults"));
        qint64 frameAt = -1;
        QEventLoop loop;
        QMetaObject::Connection frameConn = QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, [&] {
            // The loading state has exactly 20 rows and so does not pass; row 21 can only come
            // from the hits. The answer must be in as well.
            if (answerAt >= 0 && list->property("count").toInt() > loadingRows) {
                frameAt = clock.nsecsElapsed();
                loop.quit();
            }
        });
        // Ends a run without hits after 60 seconds. The timer belongs to the loop and disappears
        // with it, so it cannot fire into the next run.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(frameConn);
        if (frameAt < 0) {
            std::fprintf(stderr, "run %d: the hits never showed\n", run + 1);
            return 1;
        }
        rows = list->property("count").toInt();
        toFrame.push_back((frameAt - answerAt) / 1e6);
        std::fprintf(stderr, "run %d: %d rows, answer->first frame %.1f ms\n", run + 1, rows, toFrame.back());
    }

    // Every section open (an empty one would show its "nothing found" row).
    auto* cubit = page->property("cubit").value<QObject*>();
    auto* sections = cubit ? cubit->property("sections").value<QObject*>() : nullptr;
    if (!sections) {
        std::fprintf(stderr, "no sections model\n");
        return 1;
    }
    for (int s = 0; s < 5; ++s) {
        bool open = false;
        // toggle flips the state, so a section is asked first; toggling one that is already open
        // would close it. Both calls go by name, as the model's type is not included here.
        QMetaObject::invokeMethod(sections, "isExpanded", Q_RETURN_ARG(bool, open), Q_ARG(int, s));
        if (!open)
            QMetaObject::invokeMethod(sections, "toggle", Q_ARG(int, s));
    }
    auto* list = page->findChild<QQuickItem*>(QStringLiteral("searchResults"));
    // Counted again because opening sections adds rows. The JSON reports this number, not the one
    // printed for the runs.
    rows = list->property("count").toInt();
    settle(1s);
    const double rssBefore = rssMiB();
    double rssPass[2] = {-1, -1};
    int frames = 0;
    for (int pass = 0; pass < 2; ++pass) {
        // A window 800 high moves 400 per frame, so successive frames overlap by half.
        const double step = view.height() / 2.0;
        for (int dir : {1, -1}) {
            for (;;) {
                const double y = list->property("contentY").toDouble();
                const double topY = -list->property("topMargin").toDouble();
                // Read at each step, since the content height can change as rows are laid out. The
                // margins widen the range at both ends: a top margin of 16 puts the upper limit at
                // -16.
                const double end = list->property("contentHeight").toDouble() +
                                   list->property("bottomMargin").toDouble() - list->height();
                const double next = dir > 0 ? std::min(y + step, end) : std::max(y - step, topY);
                list->setProperty("contentY", next);
                nextFrame(view);
                QCoreApplication::processEvents();
                ++frames;
                // The clamped value is the limit itself, not a rounded copy, so the exact
                // comparison ends the loop.
                if (next == (dir > 0 ? end : topY))
                    break;
            }
        }
        // Pending work gets two seconds to finish, so the memory reading is not taken in the
        // middle of it.
        settle(2s);
        rssPass[pass] = rssMiB();
        std::fprintf(stderr, "pass %d: RSS %.1f MiB\n", pass + 1, rssPass[pass]);
    }

    // The maximum covers all runs, the first included, whereas the median leaves the first out
    // when there are more. With 7 runs that is the median of runs 2 to 7.
    std::printf("{\"bench\":\"search\",\"rows\":%d,\"runs\":%d,\"first_run_ms\":%.1f,\"median_ms\":%.1f,"
                "\"max_ms\":%.1f,\"rss_before_scroll_mib\":%.1f,\"rss_after_pass1_mib\":%.1f,"
                "\"rss_after_pass2_mib\":%.1f,\"scroll_frames\":%d}\n",
                rows, runs, toFrame.front(),
                median(std::vector<double>(toFrame.begin() + (runs > 1 ? 1 : 0), toFrame.end())),
                *std::max_element(toFrame.begin(), toFrame.end()), rssBefore, rssPass[0], rssPass[1], frames);
    // The page goes before the service, so the service is not stopped under a page that is still
    // loading. The wait for its end is limited to 5 seconds.
    page.reset();
    service.terminate();
    service.waitForFinished(5000);
    return 0;
}
