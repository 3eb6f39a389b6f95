// nivaro-devservice: a local stand-in for the education service, with demo data, for running
// the client, end-to-end tests and benchmarks on this machine only.
#include "dev_service.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTextStream>

#include <csignal>

using namespace devservice;

namespace {

// Returns 2 so that main can print the reason and leave in one statement. The text goes to stderr,
// which keeps stdout for the address and student lines that a script may read.
int failWith(const QString& message) {
    QTextStream(stderr) << "nivaro-devservice: " << message << Qt::endl;
    return 2;
}

// Ending the event loop makes exec() return in main, so the service is destroyed on the way out
// and does not vanish with the process.
void quitOnSignal(int) {
    QCoreApplication::quit();
}

} // namespace

// Startup runs from cheap checks to lasting effects: options are parsed and validated, the service
// loads its data, TLS is set up, and only then is the port opened and announced. A failure at any
// of these steps returns 2 before the event loop starts.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nivaro-devservice"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Local demo education service. Serves the API, the site's exam calls, pictures and files, and the "
        "update "
        "manifest (/apps/version.json) from one loopback address. One-time codes are printed here."));
    parser.addHelpOption();
    // Number options carry their defaults as text, so a default goes through the same conversion
    // and range check as a typed value.
    const QCommandLineOption portOpt(QStringLiteral("port"),
                                     QStringLiteral("Port to listen on; 0 picks a free one."),
                                     QStringLiteral("N"), QStringLiteral("8080"));
    const QCommandLineOption portFileOpt(QStringLiteral("port-file"),
                                         QStringLiteral("Write the chosen port to FILE once listening."),
                                         QStringLiteral("FILE"));
    const QCommandLineOption hostOpt(QStringLiteral("host"), QStringLiteral("Loopback address to listen on."),
                                     QStringLiteral("ADDRESS"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption seedOpt(QStringLiteral("seed"),
                                     QStringLiteral("Seed file (JSON); default: the bundled seed."),
                                     QStringLiteral("FILE"));
    const QCommandLineOption scaleOpt(QStringLiteral("scale"),
                                      QStringLiteral("Multiply the catalog by N (benchmarks)."),
                                      QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption distinctOpt(
        QStringLiteral("distinct-pictures"),
        QStringLiteral("Give every catalog item's picture an address of its own (benchmarks)."));
    const QCommandLineOption logOpt(QStringLiteral("log"),
                                    QStringLiteral("Append one JSON line per request to FILE."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption stateOpt(
        QStringLiteral("state"),
        QStringLiteral("Keep students, sign-ins, purchases and favourites in FILE across runs."),
        QStringLiteral("FILE"));
    const QCommandLineOption certOpt(QStringLiteral("tls-cert"),
                                     QStringLiteral("Serve HTTPS with this PEM certificate."),
                                     QStringLiteral("FILE"));
    const QCommandLineOption keyOpt(QStringLiteral("tls-key"),
                                    QStringLiteral("PEM private key of --tls-cert."), QStringLiteral("FILE"));
    const QCommandLineOption faultOpt(
        QStringLiteral("fault"),
        QStringLiteral("Inject a fault; repeatable. RULE is key=value pairs separated by commas: "
                       "path (exact, prefix*, or *), method, kind "
                       "(status|malformed|missing-key|slow|drop), status, message, delayMs, key, count."),
        QStringLiteral("RULE"));
    const QCommandLineOption examOpt(
        QStringLiteral("exam-seconds"),
        QStringLiteral("Length of every exam booklet in seconds (default: minutes, per exam)."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption versionOpt(QStringLiteral("latest-version"),
                                        QStringLiteral("Version announced by the update manifest."),
                                        QStringLiteral("X.Y.Z"));
    const QCommandLineOption forceOpt(QStringLiteral("force-update"),
                                      QStringLiteral("Mark the announced update as mandatory."));
    const QCommandLineOption latencyOpt(
        QStringLiteral("latency"),
        QStringLiteral("Every answer (API, pictures, files) waits MS milliseconds, give or take "
                       "up to JITTER, as over a real network."),
        QStringLiteral("MS[:JITTER]"));
    const QCommandLineOption verboseOpt(QStringLiteral("verbose"),
                                        QStringLiteral("Print one line per request (method, path, status)."));
    const QCommandLineOption quietOpt(QStringLiteral("quiet"),
                                      QStringLiteral("Print only the address and one-time codes."));
    parser.addOptions({portOpt, portFileOpt, hostOpt, seedOpt, scaleOpt, distinctOpt, logOpt, stateOpt,
                       certOpt, keyOpt, faultOpt, examOpt, versionOpt, forceOpt, latencyOpt, verboseOpt,
                       quietOpt});
    // Handles --help and unknown options by ending the process itself, so the code below sees only
    // declared options. The values are still unchecked text at this point.
    parser.process(app);

    // Shared by the three conversions below; each toInt() overwrites it, so it has to be tested
    // before the next one.
    bool okNumber = false;
    const int port = parser.value(portOpt).toInt(&okNumber);
    // toInt() gives 0 for text such as "80a", and 0 is a valid request for a free port, so only
    // the flag tells the two apart. The upper bound keeps the later cast to quint16 exact: 70000
    // would otherwise wrap to 4464.
    if (!okNumber || port < 0 || port > 65535)
        return failWith(QStringLiteral("--port needs a number from 0 to 65535"));
    const int scale = parser.value(scaleOpt).toInt(&okNumber);
    if (!okNumber || scale < 1 || scale > 10000)
        return failWith(QStringLiteral("--scale needs a number from 1 to 10000"));
    const int examSeconds = parser.value(examOpt).toInt(&okNumber);
    if (!okNumber || examSeconds < 0)
        return failWith(QStringLiteral("--exam-seconds needs a non-negative number"));

    // The demo has no real accounts or payments but hands out codes and tokens: it never leaves this machine.
    const QString hostText = parser.value(hostOpt);
    // QHostAddress parses numeric addresses and does not look names up, so "localhost" is
    // translated by hand and other host names end up null.
    QHostAddress host(hostText == QLatin1String("localhost") ? QStringLiteral("127.0.0.1") : hostText);
    // Null covers text that is not an address. The loopback test also turns away addresses that
    // parse well but reach beyond this machine, such as 0.0.0.0.
    if (host.isNull() || !host.isLoopback())
        return failWith(
            QStringLiteral("--host must be a loopback address such as 127.0.0.1 or ::1, not \"%1\"")
                .arg(hostText));

    ServiceOptions options;
    // The option has no default, so copying its value unconditionally would replace the bundled
    // seed path with an empty string. The paths copied below are empty by default anyway and need
    // no such test.
    if (parser.isSet(seedOpt))
        options.seedPath = parser.value(seedOpt);
    options.scale = scale;
    options.distinctPictures = parser.isSet(distinctOpt);
    options.logPath = parser.value(logOpt);
    options.statePath = parser.value(stateOpt);
    options.examSeconds = examSeconds;
    options.latestVersion = parser.value(versionOpt);
    options.forceUpdate = parser.isSet(forceOpt);
    options.quiet = parser.isSet(quietOpt);
    options.verbose = parser.isSet(verboseOpt);
    // values() returns one entry for each --fault given, in command-line order. The first rule
    // that fails to parse stops startup and is quoted in the message.
    for (const QString& rule : parser.values(faultOpt)) {
        QString error;
        const auto parsed = FaultRule::fromOption(rule, &error);
        if (!parsed)
            return failWith(QStringLiteral("--fault %1: %2").arg(rule, error));
        options.faults.append(*parsed);
    }

    // Without the option the default Latency of 0 and 0 stays, which means no wait. A value of
    // 200:50 asks for waits between 150 and 250 ms.
    if (parser.isSet(latencyOpt)) {
        QString error;
        const auto latency = Latency::fromOption(parser.value(latencyOpt), &error);
        if (!latency)
            return failWith(QStringLiteral("--latency: %1").arg(error));
        options.latency = *latency;
    }

    // The service takes its options by value, so they must be complete here; later changes to this
    // variable would not reach it.
    DevService service(options);
    QString error;
    if (!service.load(&error))
        return failWith(error);

    // Either option alone counts as asking for TLS, so a forgotten half is reported below and the
    // service does not quietly start on plain HTTP.
    const bool tls = parser.isSet(certOpt) || parser.isSet(keyOpt);
    if (tls) {
        if (!parser.isSet(certOpt) || !parser.isSet(keyOpt))
            return failWith(QStringLiteral("--tls-cert and --tls-key go together"));
        const auto certs = QSslCertificate::fromPath(parser.value(certOpt), QSsl::Pem);
        QFile keyFile(parser.value(keyOpt));
        if (certs.isEmpty())
            return failWith(QStringLiteral("cannot read a certificate from %1").arg(parser.value(certOpt)));
        if (!keyFile.open(QIODevice::ReadOnly))
            return failWith(QStringLiteral("cannot read %1").arg(parser.value(keyOpt)));
        // Read once into memory because the same bytes may be parsed twice below.
        const QByteArray pem = keyFile.readAll();
        // QSslKey has to be told the algorithm and comes out null when the data does not fit, so
        // RSA is tried first and EC second. Other key types are refused.
        QSslKey key(pem, QSsl::Rsa, QSsl::Pem);
        if (key.isNull())
            key = QSslKey(pem, QSsl::Ec, QSsl::Pem);
        if (key.isNull())
            return failWith(QStringLiteral("cannot read a private key from %1").arg(parser.value(keyOpt)));
        // Must come before listen(), so that the port speaks TLS from its first connection. Only
        // the first certificate in the file is used.
        service.sslSetup(certs.first(), key);
    }

    // Returns the port really bound, which differs from the requested one when that was 0. A
    // result of 0 means listening failed.
    const quint16 chosen = service.listen(host, quint16(port));
    if (chosen == 0)
        return failWith(QStringLiteral("cannot listen on %1:%2").arg(host.toString()).arg(port));
    const QString hostPart = host.protocol() == QAbstractSocket::IPv6Protocol
                                 ? QStringLiteral("[%1]").arg(host.toString())
                                 : host.toString();
    // Printed even with --quiet. Qt::endl flushes, so a program reading through a pipe gets the
    // address at once.
    QTextStream(stdout) << "nivaro-devservice listening on " << (tls ? "https://" : "http://") << hostPart
                        << ':' << chosen << " (" << service.data().courses.size()
                        << " courses and exam groups)" << Qt::endl;
    if (!options.quiet) {
        QTextStream out(stdout);
        out << "demo students:";
        for (const SeedUser& u : service.data().users)
            out << ' ' << u.mobile;
        out << " (any other 09... number registers a new student)" << Qt::endl;
    }
    // Written after listen() succeeds, so whoever waits for this file can connect as soon as it
    // appears. QSaveFile writes to a temporary file and renames it on commit(), so a reader does
    // not catch a half-written number.
    if (parser.isSet(portFileOpt)) {
        QSaveFile f(parser.value(portFileOpt));
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray::number(chosen) + '\n') < 0 || !f.commit())
            return failWith(QStringLiteral("cannot write %1").arg(parser.value(portFileOpt)));
    }

    // Set just before the loop starts, because quit() has no effect without a running loop. Until
    // here the signals keep their default action and simply end the process.
    std::signal(SIGINT, quitOnSignal);
    std::signal(SIGTERM, quitOnSignal);
    // After quit() this returns 0. The service is then destroyed before app, in reverse order of
    // declaration, so the application object outlives it.
    return app.exec();
}
