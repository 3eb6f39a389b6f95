/*
 * Runs the real program twice with the same temporary home directory. The first process must be
 * listening on its local socket before the second starts with a deep link; the second then has to
 * exit with code 0 while the first logs the link and keeps running. The test works out the socket
 * name itself, so its formula must stay equal to the program's.
 */
#include <QCryptographicHash>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TstSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondStartHandsOverAndExits() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path()); // the instance socket is per user (home)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The last check searches the output for an info message, so this category has to be
        // enabled.
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("nivaro.services.info=true"));

        QProcess first;
        first.setProcessEnvironment(env);
        // Qt's log output normally goes to standard error; merging the channels lets readAll()
        // return it.
        first.setProcessChannelMode(QProcess::MergedChannels);
        first.start(QStringLiteral(NIVARO_BIN), {});
        QVERIFY(first.waitForStarted());
        // A failed check returns early from the test, and this guard still ends the first process.
        // It is declared after the process object and so runs before that is destroyed.
        auto cleanup = qScopeGuard([&first] {
            first.kill();
            first.waitForFinished();
        });
        // Wait until the first instance listens on its per-user socket.
        const QString name =
            QStringLiteral("nivaro-") +
            QString::fromLatin1(QCryptographicHash::hash((QStringLiteral("Nivaro") + home.path()).toUtf8(),
                                                         QCryptographicHash::Sha256)
                                    .toHex()
                                    .left(16));
        // Each attempt uses a new socket and waits up to 100 ms, repeated for at most 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&name] {
                QLocalSocket s;
                s.connectToServer(name);
                return s.waitForConnected(100);
            }(),
            10000);

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(QStringLiteral(NIVARO_BIN),
                     {QStringLiteral("nivaro:///academy?PaymentRes=true&Force=x")});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QByteArray firstOutput;
        // Output may arrive in pieces, so each poll appends to what was read before instead of
        // searching only the latest piece.
        QTRY_VERIFY_WITH_TIMEOUT((firstOutput += first.readAll()).contains("deep link received"), 5000);
        QCOMPARE(first.state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(TstSingleInstance)
#include "tst_single_instance.moc"
