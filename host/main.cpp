// The host: prepares the process, creates the hidden frameless window and the QML engine with the
// application module, and hands deep links from later starts to this one.
#include "base/app_config.h"
#include "base/error_reporter.h"
#include "base/lifetime.h"
#include "main/app_services.h"
#include "platform/system_integration.h"
#include "screenshot.h"
#include "single_instance.h"
#include "ui_kit/controls/network_images.h"
#include "ui_kit/images/tint_image_provider.h"
#include "ui_kit/window/window_frame.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringDecoder>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

#include "main/qml_plugins.h"

Q_LOGGING_CATEGORY(lcHost, "nivaro.host")

namespace {
// The arguments after the program name; one that is not valid UTF-8 becomes the empty text.
QStringList argumentsAfterProgram(int argc, char** argv) {
    QStringList out;
    for (int i = 1; i < argc; ++i) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder(QByteArrayView(argv[i]));
        out << (decoder.hasError() ? QString() : text);
    }
    return out;
}
} // namespace

int main(int argc, char** argv) {
    nivaro::SystemIntegration::attachConsole();
    nivaro::SystemIntegration::prepareRuntimeFolder();
    // Parse before any window exists so that a bad option only prints and leaves.
    const QStringList args = argumentsAfterProgram(argc, argv);
    const nivaro::CommandLineResult parsed = nivaro::parseCommandLine(args);
    if (!parsed.config) {
        std::fprintf(stderr, "nivaro: %s\nTry 'nivaro --help'.\n", qPrintable(parsed.error));
        return 2;
    }
    if (parsed.helpRequested) {
        std::fprintf(stdout, "%s", qPrintable(parsed.helpText));
        return 0;
    }
    const nivaro::AppConfig& config = *parsed.config;

    // Qt's controls draw in the plain style everywhere (the ui kit styles them); set here rather
    // than through QQuickStyle so that start-up does not load the controls library eagerly.
    if (!qEnvironmentVariableIsSet("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    // Debug output of our own categories is opt-in (QT_LOGGING_RULES still wins over this).
    QLoggingCategory::setFilterRules(QStringLiteral("nivaro.*.debug=false"));
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Nivaro"));
    QGuiApplication::setOrganizationName(QStringLiteral("Nivaro"));
    QGuiApplication::setApplicationVersion(config.version);
    QGuiApplication::setDesktopFileName(QStringLiteral("nivaro"));
    nivaro::ErrorReporter::instance().installMessageHandler();

    // A screenshot run is a one-off render and never talks to a running client.
    SingleInstance instance(QStringLiteral("Nivaro"));
    if (config.screenshotFile.isEmpty()) {
        if (instance.handOver(args)) {
            qCInfo(lcHost) << "handed over to the running client";
            return 0;
        }
        instance.listen();
    }

    // No font is loaded before the first frame: the splash draws its credit line from the second
    // frame on, and the fonts (with the system's font configuration) load right after the first.

    int code = 0;
    {
        nivaro::AppServices services(config);
        QObject::connect(&instance, &SingleInstance::argumentsReceived, &services,
                         [&services](const QStringList& handed) {
                             const nivaro::CommandLineResult again = nivaro::parseCommandLine(handed);
                             if (again.config && !again.config->deepLink.isEmpty())
                                 services.openDeepLink(again.config->deepLink);
                             if (auto* window = nivaro::WindowFrame::instance()->window()) {
                                 window->show();
                                 window->raise();
                                 window->requestActivate();
                             }
                         });

        nivaro::SystemIntegration::registerUrlScheme();
        // Pictures from the service are kept on disk, so a second start shows them without the network.
        // The engine does not own its network factory: this one is made first, so it outlives it.
        nivaro::CachedNetworkFactory pictureNetwork;
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral(":/qt/qml"));
        engine.addImageProvider(QStringLiteral("tint"), new nivaro::TintImageProvider());
        engine.setNetworkAccessManagerFactory(&pictureNetwork);
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Nivaro/Splash/Main.qml")));
        auto* window = engine.rootObjects().isEmpty()
                           ? nullptr
                           : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        if (!window) {
            std::fprintf(stderr, "nivaro: the window could not be created\n");
            return 1;
        }
        nivaro::SystemIntegration::followSystemTitleBarTheme(window);
        QObject::connect(window, &QWindow::visibleChanged, &app, [window] {
            // Closing the window by any means other than the title bar also ends the process with 0.
            if (!window->isVisible() && window->windowState() != Qt::WindowMinimized)
                QCoreApplication::exit(0);
        });

        nivaro::WindowFrame::instance()->attach(window);
        services.booststrap()->setRootContext(window->contentItem());
        if (!config.deepLink.isEmpty())
            services.openDeepLink(config.deepLink);
        services.booststrap()->start();

        if (!config.screenshotFile.isEmpty())
            scheduleScreenshot(window, config.screenshotFile, config.screenshotDelayMs);
        if (qEnvironmentVariableIsSet("NIVARO_EXIT_AFTER_FIRST_FRAME")) {
            // The start-up benchmark: report the first rendered frame and leave.
            QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] {
                std::printf("first-frame\n");
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }

        code = QGuiApplication::exec();
    }
    // The window, the pages and the services are gone: the coroutines they left waiting end now,
    // rather than being left suspended when the process ends.
    nivaro::endAbandonedCoroutines();
    return code;
}
