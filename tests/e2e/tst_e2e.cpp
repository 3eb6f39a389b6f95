// The client against the demo service, as a student would use it: the service runs as its own
// process on a free loopback port; the client's services and its whole QML tree run here, with
// HOME in a temporary folder so that the store starts empty.
#include "data_providers/hive_db/box_key_source.h"
#include "data_providers/hive_db/hive_db.h"
#include "main/app_config.h"
#include "main/app_services.h"
#include "main/router/app_router.h"
#include "modules/app/cubit/app_cubit.h"
#include "main/context_extentions.h"
#include "ui_kit/controls/network_images.h"
#include "ui_kit/images/tint_image_provider.h"
#include "ui_kit/theme/fonts.h"
#include "ui_kit/window/window_frame.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(Nivaro_CorePlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_AppPlugin)

using namespace nivaro;

namespace {
QTemporaryDir* home() {
    static QTemporaryDir dir;
    return &dir;
}

// The first visible item with that object name, searched through the visual tree.
QQuickItem* findItem(QQuickItem* from, const QString& name) {
    if (!from)
        return nullptr;
    if (from->objectName() == name && from->isVisible())
        return from;
    const QList<QQuickItem*> children = from->childItems();
    for (QQuickItem* child : children)
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}
} // namespace

class TstE2e : public QObject {
    Q_OBJECT
    QProcess m_service;
    QUrl m_base;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow* m_window = nullptr;
    QNetworkAccessManager m_net;

    QQuickItem* item(const QString& name) { return findItem(m_window->contentItem(), name); }

    // Waits for an item to be on screen and settled (page transitions over).
    QQuickItem* waitForItem(const QString& name, int timeoutMs = 10000) {
        QQuickItem* found = nullptr;
        if (QTest::qWaitFor([&] { return (found = item(name)) != nullptr; }, timeoutMs))
            QTest::qWait(400);
        return item(name);
    }

    void click(QQuickItem* target) {
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    }

    // Key by key into the focused item; characters beyond ASCII come as text, as an input method gives them.
    void type(const QString& text) {
        for (const QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClick(m_window, char(c.unicode()));
            } else {
                QTest::sendKeyEvent(QTest::Press, m_window, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, m_window, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }

    // With NIVARO_E2E_SHOTS set to a folder, the screens along the way are saved there to look at.
    void shot(const QString& name) {
        const QString dir = qEnvironmentVariable("NIVARO_E2E_SHOTS");
        if (!dir.isEmpty())
            m_window->grabWindow().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    QString serviceCode(const QString& mobile) {
        QUrl url = m_base.resolved(QUrl(QStringLiteral("/__control/otp")));
        url.setQuery(QStringLiteral("mobile=") + mobile);
        std::unique_ptr<QNetworkReply> reply(m_net.get(QNetworkRequest(url)));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 5000))
            return {};
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        return answer.value(QStringLiteral("Value")).toObject().value(QStringLiteral("Code")).toString();
    }

private slots:
    void initTestCase() {
        QVERIFY(home()->isValid());
        const QString portFile = home()->filePath(QStringLiteral("port"));
        m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_service.start(QStringLiteral(DEVSERVICE_BIN),
                        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--port-file"), portFile,
                         QStringLiteral("--quiet")});
        QVERIFY(m_service.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(QFile(portFile).size() > 0, 10000);
        QFile f(portFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const int port = f.readAll().trimmed().toInt();
        QVERIFY(port > 0);
        m_base = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));

        const QString base = m_base.toString();
        const CommandLineResult parsed = parseCommandLine(
            {QStringLiteral("--base-url"), base, QStringLiteral("--site-url"), base, QStringLiteral("--update-url"), base});
        QVERIFY2(parsed.config, qPrintable(parsed.error));
        // The box key stays in a file of the temporary home, never in a keychain of this machine.
        HiveDB::setKeySource(std::make_shared<FileKeySource>(home()->filePath(QStringLiteral("keys.json"))));
        loadBundledFonts();
        m_services = std::make_unique<AppServices>(*parsed.config);
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral(":/qt/qml"));
        m_engine->addImageProvider(QStringLiteral("tint"), new TintImageProvider());
        m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Nivaro/App/main/qml/Main.qml")));
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow*>(m_engine->rootObjects().constFirst());
        QVERIFY(m_window);
        WindowFrame::instance()->attach(m_window);
        m_services->booststrap()->setRootContext(m_window->contentItem());
        m_services->booststrap()->start();
    }

    void startSignedOutLandsOnSignIn() {
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/auth/otp"), 20000);
        QVERIFY(waitForItem(QStringLiteral("otpPage")));
        QVERIFY(item(QStringLiteral("authShell")));
        QVERIFY(item(QStringLiteral("continueButton")));
        QVERIFY2(!item(QStringLiteral("cancelButton")), "no cancel without a location to return to");

        // The terms of use open from the sign-in screen and close again.
        click(waitForItem(QStringLiteral("termsButton")));
        QObject* sheet = nullptr;
        QTRY_VERIFY((sheet = m_window->findChild<QObject*>(QStringLiteral("termsSheet"))) && sheet->property("opened").toBool());
        QTest::qWait(400);
        shot(QStringLiteral("terms"));
        QMetaObject::invokeMethod(sheet, "close");
        QTRY_VERIFY(!sheet->property("visible").toBool());
    }

    // An unknown number leads to the registration form; its back button returns to the number.
    void unknownNumberOpensRegistration() {
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QQuickItem* field = waitForItem(QStringLiteral("authField"));
        QVERIFY(field);
        QMetaObject::invokeMethod(field, "forceActiveFocus");
        QTRY_VERIFY(field->hasActiveFocus());
        shot(QStringLiteral("otp"));
        type(QStringLiteral("09351234567"));
        QTest::keyClick(m_window, Qt::Key_Return); // Enter asks for the code as the button does
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/auth/otp/register"), 10000);
        QVERIFY(waitForItem(QStringLiteral("registerForm")));
        QTRY_VERIFY(item(QStringLiteral("levelSelect")));
        QTest::qWait(500); // the choice lists
        shot(QStringLiteral("register"));
        click(waitForItem(QStringLiteral("backButton")));
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/auth/otp"), 5000);
        QQuickItem* again = waitForItem(QStringLiteral("authField"));
        QVERIFY(again);
        QMetaObject::invokeMethod(again, "forceActiveFocus");
        QTRY_VERIFY(again->hasActiveFocus());
        QMetaObject::invokeMethod(again, "selectAll");
        QTest::keyClick(m_window, Qt::Key_Backspace);
        QTRY_COMPARE(again->property("text").toString(), QString());
    }

    void signInWithTheCodeReachesTheDashboard() {
        const QString mobile = QStringLiteral("09120000002");
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QQuickItem* field = waitForItem(QStringLiteral("authField"));
        QVERIFY(field);
        QMetaObject::invokeMethod(field, "forceActiveFocus");
        QTRY_VERIFY(field->hasActiveFocus());
        // Typed as a student would, with a Persian digit among them; the field keeps ASCII digits.
        type(QStringLiteral("0912000000۲"));
        QTRY_COMPARE(field->property("text").toString(), mobile);

        click(waitForItem(QStringLiteral("continueButton")));
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/auth/otp/confirm"), 10000);
        QQuickItem* pin = waitForItem(QStringLiteral("pinField"));
        QVERIFY(pin);
        QTRY_VERIFY(pin->hasActiveFocus()); // the code field takes the focus at once

        shot(QStringLiteral("confirm"));
        const QString code = serviceCode(mobile);
        QCOMPARE(code.size(), 5);
        // The fifth digit confirms without pressing the button.
        type(code);
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/dashboard"), 10000);
        QVERIFY(ContextExtentions::instance()->appCubit()->signedIn());
        QVERIFY(waitForItem(QStringLiteral("navigationBar")));
        QVERIFY(!item(QStringLiteral("authShell")));
        // The dashboard shows the sections the service composed (a filled, scrollable page).
        QObject* list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = item(QStringLiteral("dashboardList"))) && list->property("visible").toBool() &&
                                     list->property("contentHeight").toReal() > m_window->height(),
                                 10000);
        shot(QStringLiteral("dashboard"));
    }

    void cleanupTestCase() {
        m_engine.reset();
        m_services.reset();
        if (m_service.state() != QProcess::NotRunning) {
            m_service.terminate();
            if (!m_service.waitForFinished(3000))
                m_service.kill();
        }
    }
};

int main(int argc, char** argv) {
    // Before anything reads a standard folder: the store, the key file and the caches live here.
    qputenv("HOME", home()->path().toUtf8());
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "DBUS_SESSION_BUS_ADDRESS"})
        qunsetenv(name);
    if (!qEnvironmentVariableIsSet("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Nivaro"));
    QGuiApplication::setOrganizationName(QStringLiteral("Nivaro"));
    TstE2e test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e.moc"
