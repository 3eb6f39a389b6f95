// Overhead of BusinessHttpClient per request against a bare QNetworkAccessManager, both talking
// to the same local server over one keep-alive connection. Rounds alternate so that drift of
// the machine falls on both sides alike; the figures are medians.
#include "../bench_stats.h"
#include "data_providers/business_ws/business_http_client.h"
#include "local_http_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QTextStream>
#include <qcoronetworkreply.h>

#include <algorithm>
#include <ctime>
#include <vector>

using namespace nivaro;
using namespace nivaro::test;

namespace {

constexpr int kRequests = 1000;

// Sends the requests strictly one after another, so the round's time divided by kRequests is the
// time of one request. `net` is held by reference and must outlive the task, while `url` is copied
// into the coroutine.
QCoro::Task<int> bareRound(QNetworkAccessManager& net, QUrl url) {
    int ok = 0;
    for (int i = 0; i < kRequests; ++i) {
        QNetworkRequest request(url);
        request.setRawHeader("Accept-language", "fa");
        request.setRawHeader("Accept", "application/json");
        request.setRawHeader("content", "application/json");
        request.setRawHeader("source", "app");
        request.setRawHeader("platform", "windows");
        request.setRawHeader("Authorization", "Bearer bench-token");
        QNetworkReply* reply = net.get(request);
        co_await reply;
        // Adds 1 or 0. Reading the body here makes it part of the measured cost, and an empty body
        // counts as a failure.
        ok += reply->error() == QNetworkReply::NoError && !reply->readAll().isEmpty();
        // The manager would otherwise keep all the round's replies until it is destroyed.
        reply->deleteLater();
    }
    co_return ok;
}

QCoro::Task<int> clientRound(BusinessHttpClient& client, QString path) {
    int ok = 0;
    // Built outside the awaiting expression: GCC 12 cannot keep a braced list alive across co_await.
    QVariantMap query;
    query.insert(QStringLiteral("PageNumber"), 1);
    const QString token = QStringLiteral("bench-token");
    for (int i = 0; i < kRequests; ++i) {
        const BusinessResponse r = co_await client.get(path, query, token);
        ok += r.isSuccess;
    }
    co_return ok;
}

// Runs the event loop until the task has its result, which lets main() time coroutines as plain
// calls.
template <typename T> T runToEnd(QCoro::Task<T> task) {
    std::optional<T> out;
    // The lambda captures nothing: parameters live in the coroutine's own frame, whereas captures
    // would live in the lambda object.
    auto wrap = [](QCoro::Task<T> t, std::optional<T>* o) -> QCoro::Task<> { *o = co_await std::move(t); };
    auto running = wrap(std::move(task), &out);
    // Waiting for events sleeps instead of spinning, so idle time does not swell the CPU figures.
    // A task that finishes without suspending has already filled `out`, and the loop is skipped.
    while (!out)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return *out;
}

// CPU time of the whole process (client and server alike): steadier than wall time on a
// machine shared with other work.
double cpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

} // namespace

using nivaro::bench::median;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // An argument that is not a number reads as 0 and is raised to one round.
    const int rounds = argc > 1 ? std::max(1, QString::fromLatin1(argv[1]).toInt()) : 7;

    LocalHttpServer server;
    if (!server.start())
        return 1;
    server.setRecording(false);
    server.setFallback(CannedAnswer::envelope(
        true, QJsonObject{{"Id", 12}, {"Title", QStringLiteral("ریاضی پایه دهم")}, {"Price", 250000}}));

    QNetworkAccessManager net;
    BusinessHttpClient client(false, {}, {}, server.baseUrl().toString());
    // Carries the same PageNumber=1 that clientRound() passes as a query.
    const QUrl bareUrl = server.url(QStringLiteral("/v1/Trainings/Levels?PageNumber=1"));

    // Warm-up: connections, TLS-free sockets and allocators settle.
    runToEnd(bareRound(net, bareUrl));
    // The results of both warm-up rounds are dropped, so failures in them do not count.
    runToEnd(clientRound(client, QStringLiteral("/v1/Trainings/Levels")));

    // One entry per round, each in microseconds per request.
    std::vector<double> bare, ours, bareCpu, oursCpu;
    int failures = 0;
    const auto timeBare = [&] {
        QElapsedTimer t;
        t.start();
        const double cpu = cpuMicros();
        failures += kRequests - runToEnd(bareRound(net, bareUrl));
        bareCpu.push_back((cpuMicros() - cpu) / kRequests);
        // Nanoseconds over requests, then over 1000: a round of 250,000,000 ns gives 250 us per
        // request.
        bare.push_back(double(t.nsecsElapsed()) / kRequests / 1000.0);
    };
    const auto timeClient = [&] {
        QElapsedTimer t;
        t.start();
        const double cpu = cpuMicros();
        failures += kRequests - runToEnd(clientRound(client, QStringLiteral("/v1/Trainings/Levels")));
        oursCpu.push_back((cpuMicros() - cpu) / kRequests);
        ours.push_back(double(t.nsecsElapsed()) / kRequests / 1000.0);
    };
    // With the default 7 rounds the bare side goes first in four and the client in three.
    for (int r = 0; r < rounds; ++r) {
        // Which side goes first alternates, so neither always follows the other.
        if (r % 2 == 0) {
            timeBare();
            timeClient();
        } else {
            timeClient();
            timeBare();
        }
    }

    const auto us = [](double v) { return QString::number(v, 'f', 1); };
    QTextStream out(stdout);
    out << "requests per round: " << kRequests << ", rounds: " << rounds << ", failed requests: " << failures
        << "\n";
    out << "median per request        wall us   cpu us\n";
    // median() picks the sorted entry at index 0.5 * size: index 3, the middle one, for 7 rounds,
    // and index 2, the upper of the two middle ones, for 4.
    out << "bare QNetworkAccessManager " << us(median(bare)) << "    " << us(median(bareCpu)) << "\n";
    out << "BusinessHttpClient         " << us(median(ours)) << "    " << us(median(oursCpu)) << "\n";
    // These are ratios of the medians, not medians of per-round ratios.
    out << "ratio (wall): " << QString::number(median(ours) / median(bare), 'f', 3)
        << ", ratio (cpu): " << QString::number(median(oursCpu) / median(bareCpu), 'f', 3)
        << " (target <= 1.2)\n";
    out << "connections accepted by the server: " << server.connectionCount() << "\n";
    // Only failed requests decide the exit code; a ratio above the target is printed but still
    // returns 0.
    return failures == 0 ? 0 : 1;
}
