// Runs nivaro (until its first splash frame) and the minimal window alternately and reports the
// median wall time from process start to the first frame, and their ratio.
#include "../bench_stats.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>

namespace {
// Gives milliseconds, or -1 if the program cannot be started, exits early or stays silent for 20
// seconds before its marker; main takes any negative time as a failed run.
double timeToFirstFrame(const QString& program, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NIVARO_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    // A platform already set in the environment wins, so the same benchmark can run against a real
    // display.
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    // Started before the process is, so that the cost of creating it counts.
    clock.start();
    p.start(program, args);
    if (!p.waitForStarted())
        return -1;
    QByteArray out;
    // Output is gathered across reads because the marker may arrive in pieces, "first-" and then
    // "frame".
    while (!out.contains("first-frame")) {
        if (!p.waitForReadyRead(20000))
            return -1;
        out += p.readAllStandardOutput();
    }
    // Taken before waiting for the exit, which keeps shutdown out of the result.
    const double ms = clock.nsecsElapsed() / 1e6;
    p.waitForFinished(5000);
    return ms;
}

} // namespace

using nivaro::bench::median;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // At least three runs: "1" or a word, which atoi reads as 0, gives 3.
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 11;
    std::vector<double> nivaro, minimal;
    timeToFirstFrame(QStringLiteral(NIVARO_BIN), {}); // warm the file cache once
    timeToFirstFrame(QStringLiteral(MINIMAL_BIN), {});
    for (int i = 0; i < runs; ++i) {
        const double a = timeToFirstFrame(QStringLiteral(NIVARO_BIN),
                                          {QStringLiteral("--screenshot"), QStringLiteral("/dev/null"),
                                           QStringLiteral("--screenshot-delay"), QStringLiteral("60000")});
        const double b = timeToFirstFrame(QStringLiteral(MINIMAL_BIN), {});
        // One failed run ends the benchmark without a JSON line, so -1 never enters a median.
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "a run did not report its first frame\n");
            return 1;
        }
        nivaro.push_back(a);
        minimal.push_back(b);
    }
    const double n = median(nivaro), m = median(minimal);
    std::printf("{\"bench\":\"startup_first_frame\",\"runs\":%d,\"nivaro_ms\":%.1f,\"minimal_ms\":%.1f,"
                "\"ratio\":%.2f}\n",
                runs, n, m, n / m);
    return 0;
}
