// Renders the video player card (or the same player in full screen) on an address and saves a
// screenshot, to look at the controls on real frames (run under a virtual X server).
//   nivaro-video-shots URL OUT.png [card|fullscreen|dialog] [DELAY_MS]
#include "tool_kit/languages/localization.h"
#include "ui_kit/images/tint_image_provider.h"
#include "ui_kit/theme/fonts.h"
#include "ui_kit/theme/theme.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

#include "main/qml_plugins.h"

// Builds a small QML scene holding an inline player and a dialog player, gives the address to one
// of them, and saves a picture of the window once a delay has passed. The work after setup runs
// from single-shot timers inside the event loop, and the last timer ends the program. The exit
// code is 2 for bad arguments, 1 when the scene cannot be created or the picture cannot be saved,
// and 0 otherwise.
int main(int argc, char** argv) {
    // Qt Quick Controls picks its style when it is first loaded, so this comes before any QML. A
    // style already set by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: nivaro-video-shots URL OUT.png [card|fullscreen|dialog] [DELAY_MS]\n");
        return 2;
    }
    const QUrl url(args.at(1));
    // The host is compared as text, so "localhost" is refused although it names the same machine.
    if (url.scheme() != QLatin1String("file") && url.host() != QLatin1String("127.0.0.1")) {
        std::fprintf(stderr, "only a local file or a loopback service\n");
        return 2;
    }
    const QString out = args.at(2);
    const QString mode = args.value(3, QStringLiteral("card"));
    // Text that is not a number becomes 0, which leaves only the short final wait before the
    // picture.
    const int delay = args.value(4, QStringLiteral("3000")).toInt();

    nivaro::loadBundledFonts();
    static QObject root;
    nivaro::Theme::instance()->init(&root, 1);
    nivaro::Localization::instance()->init(&root, 2);

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
    // The engine takes ownership of the provider, so it is not deleted here.
    view.engine()->addImageProvider(QStringLiteral("tint"), new nivaro::TintImageProvider());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setColor(nivaro::Theme::instance()->background());
    const QByteArray qml =
        "import QtQuick\nimport Nivaro.Core\nimport Nivaro.Video\n"
        "Item { LayoutMirroring.enabled: Localization.isRtl; LayoutMirroring.childrenInherit: true\n"
        "  VideoPlayer { objectName: 'player'; x: 20; y: 20; width: parent.width - 40; height: 225 }\n"
        "  VideoPlayerDialog { objectName: 'dialog' } }\n";
    QQmlComponent component(view.engine());
    component.setData(qml, QUrl(QStringLiteral("qrc:/shots/Shot.qml")));
    // The result is null when the QML has errors and also when its root is not an Item.
    auto* item = qobject_cast<QQuickItem*>(component.create());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    view.setContent(QUrl(), &component, item);
    // The root item follows the window size, so the card becomes 640 - 40 = 600 wide.
    view.resize(640, 400);
    view.show();
    QObject* player = item->findChild<QObject*>(QStringLiteral("player"));
    // The hidden card gets no address in this mode, so only the dialog is given the video.
    if (mode == QLatin1String("dialog")) {
        player->setProperty("visible", false);
        // An untyped parameter of a QML function is a QVariant to C++, so the argument must be
        // passed as one to match.
        QMetaObject::invokeMethod(item->findChild<QObject*>(QStringLiteral("dialog")), "showLink",
                                  Q_ARG(QVariant, url.toString()));
    } else {
        player->setProperty("url", url.toString());
    }
    // Halfway leaves time for the change of view: with the default 3000 it starts at 1500 ms, well
    // before the picture.
    if (mode == QLatin1String("fullscreen"))
        QTimer::singleShot(delay / 2, &app,
                           [player] { QMetaObject::invokeMethod(player, "enterFullScreen"); });
    QTimer::singleShot(delay, &app, [&] {
        // Keeps the controls on screen for the picture.
        if (QObject* state = player->property("playerState").value<QObject*>())
            QMetaObject::invokeMethod(state, "resetHideTimer");
        // Gives the controls time to appear and be drawn; by default the grab comes about 3350 ms
        // after start.
        QTimer::singleShot(350, &app, [&] {
            // The image format follows the suffix of the output name.
            const bool ok = view.grabWindow().save(out);
            QCoreApplication::exit(ok ? 0 : 1);
        });
    });
    return app.exec();
}
