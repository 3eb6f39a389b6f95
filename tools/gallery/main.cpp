// Opens the ui kit's gallery in a window of its own. --lang fa|en picks the language, --dark the
// dark brightness, --section 0|1 the rail section, --show NAME opens a demonstration, --screenshot FILE saves
// the window as a PNG after --screenshot-delay MS (default 1500) and quits.
#include "tool_kit/languages/localization.h"
#include "ui_kit/controls/network_images.h"
#include "ui_kit/images/tint_image_provider.h"
#include "ui_kit/theme/fonts.h"
#include "ui_kit/theme/theme.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

#include "main/qml_plugins.h"

namespace {
// Shows the ui kit's gallery page in a window built from the QML text below, set up from command
// line options. main checks the language, prepares style, fonts, theme and localization, and only
// then loads the QML, since its bindings read them as it is created. Section and size are applied
// to the finished window, while the demonstration and the screenshot wait on timers that fire
// inside the event loop. The screenshot's timer also ends the program, and its result becomes the
// exit code.
const char* kRoot = R"(
import QtQuick
import QtQuick.Window as QW
import Nivaro.Core
import Nivaro.UiKit as UI

QW.Window {
    id: root
    property int section: 0
    width: 1000
    height: 1400
    visible: true
    title: "Nivaro gallery"
    color: Theme.background
    UI.GalleryPage {
        objectName: "gallery"
        anchors.fill: parent
        section: root.section
        onBack: Qt.quit()
    }
    UI.SnackBarOverlay { anchors.fill: parent }
}
)";
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("nivaro-gallery"));
    QGuiApplication::setOrganizationName(QStringLiteral("Nivaro"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The ui kit's gallery"));
    parser.addHelpOption();
    const QCommandLineOption lang(QStringLiteral("lang"), QStringLiteral("Interface language: fa or en."),
                                  QStringLiteral("code"), QStringLiteral("fa"));
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Dark brightness."));
    const QCommandLineOption section(QStringLiteral("section"),
                                     QStringLiteral("Rail section: 0 basic, 1 composite."),
                                     QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption shot(QStringLiteral("screenshot"),
                                  QStringLiteral("Save the window as a PNG and quit."),
                                  QStringLiteral("file"));
    const QCommandLineOption delay(QStringLiteral("screenshot-delay"),
                                   QStringLiteral("Milliseconds before the screenshot."),
                                   QStringLiteral("ms"), QStringLiteral("1500"));
    // This default is what a run without the option gets, through the resize below. The size
    // written in kRoot remains only when the given value cannot be used.
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size WxH."),
                                  QStringLiteral("size"), QStringLiteral("1000x1400"));
    const QCommandLineOption show(QStringLiteral("show"),
                                  QStringLiteral("Open a demonstration: dialog, scaffold, sheet, success, "
                                                 "fail, select, snack, count, input or image."),
                                  QStringLiteral("name"));
    parser.addOptions({lang, dark, section, shot, delay, size, show});
    // For --help, an unknown option or a missing value, this prints a message and ends the process
    // itself, so the code below sees only options that parsed.
    parser.process(app);

    const QString code = parser.value(lang);
    if (code != QLatin1String("fa") && code != QLatin1String("en")) {
        std::fprintf(stderr, "nivaro-gallery: --lang takes fa or en\n");
        return 2;
    }

    // The style has to be chosen before any QML that imports Qt Quick Controls is loaded; later
    // calls have no effect.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    nivaro::loadBundledFonts();

    // Start-up normally initialises these with the root element; here the window's item is the root.
    static QObject rootContext;
    // Brightness is 0 for dark and 1 otherwise; language is 1 for en and 2 for fa. The context
    // object is static, so it is still there while main's locals, the engine among them, are
    // destroyed.
    nivaro::Theme::instance()->init(&rootContext, parser.isSet(dark) ? 0 : 1);
    nivaro::Localization::instance()->init(&rootContext, code == QLatin1String("en") ? 1 : 2);

    nivaro::CachedNetworkFactory pictureNetwork; // outlives the engine, which does not own it
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    // The engine takes ownership of an image provider, so it is created with new and not deleted
    // here, unlike the network factory.
    engine.addImageProvider(QStringLiteral("tint"), new nivaro::TintImageProvider());
    engine.setNetworkAccessManagerFactory(&pictureNetwork);
    // The text comes from kRoot; the address only names it in messages and serves as the base for
    // relative paths.
    engine.loadData(QByteArray(kRoot), QUrl(QStringLiteral("qrc:/gallery/Root.qml")));
    // A QML error leaves no root objects, and a root that is not a window makes the cast null, so
    // one check covers both.
    auto* window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window) {
        std::fprintf(stderr, "nivaro-gallery: the window could not be created\n");
        return 1;
    }
    // Sets the root's QML property, to which the gallery page's section is bound. Text that is not
    // a number becomes 0.
    window->setProperty("section", parser.value(section).toInt());
    const QStringList wh = parser.value(size).split(QLatin1Char('x'));
    if (wh.size() == 2 && wh[0].toInt() > 0 && wh[1].toInt() > 0)
        window->resize(wh[0].toInt(), wh[1].toInt());

    if (parser.isSet(show)) {
        const QString name = parser.value(show);
        // The name is captured by value because the lambda runs after this block has ended.
        // Passing window as the context drops the call if the window is gone by then. The page is
        // found by the objectName set in kRoot, so the two must stay the same, and demo takes its
        // argument as a QVariant, as untyped QML function parameters do.
        QTimer::singleShot(300, window, [window, name] {
            if (auto* gallery = window->findChild<QObject*>(QStringLiteral("gallery")))
                QMetaObject::invokeMethod(gallery, "demo", Q_ARG(QVariant, QVariant(name)));
        });
    }
    if (parser.isSet(shot)) {
        const QString file = parser.value(shot);
        // With the default of 1500 the picture is taken 1200 ms after a demonstration is opened; a
        // delay under 300 would take it before.
        QTimer::singleShot(parser.value(delay).toInt(), window, [window, file] {
            const QImage image = window->grabWindow();
            const bool ok = !image.isNull() && image.save(file, "PNG");
            if (!ok)
                std::fprintf(stderr, "nivaro-gallery: could not save the screenshot to %s\n",
                             qPrintable(file));
            QCoreApplication::exit(ok ? 0 : 1);
        });
    }
    return QGuiApplication::exec();
}
