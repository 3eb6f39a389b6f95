// Renders one catalog screen (the dashboard or a list page) against a service address and saves
// a screenshot: a way to look at the screens before the sign-in screens exist.
//   nivaro-catalog-shots BASE_URL SCREEN OUT.png [DELAY_MS] [WIDTH] [HEIGHT]
#include "data_providers/business_ws/business_http_client.h"
#include "data_providers/business_ws/business_urls.h"
#include "domains/business_repository/business_repository.h"
#include "navigation/context_extentions.h"
#include "tool_kit/languages/localization.h"
#include "ui_kit/images/tint_image_provider.h"
#include "ui_kit/theme/fonts.h"
#include "ui_kit/theme/theme.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <chrono>
#include <cstdio>

#include "main/qml_plugins.h"

using namespace std::chrono_literals;

// Arguments are checked first, then the shared theme, language and repository are set up, and the
// screen is built from a QML text made in memory. A timer takes the picture while the event loop
// runs, so answers have the delay to arrive. The exit code is 2 for bad arguments, 1 when the QML
// or the saving fails and 0 once the picture is written.
int main(int argc, char** argv) {
    // Set before any controls are loaded, since the style can't change afterwards; a style chosen
    // by the caller wins.
    if (!qEnvironmentVariableIsSet("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr,
                     "usage: nivaro-catalog-shots BASE_URL SCREEN OUT.png [DELAY_MS] [WIDTH] [HEIGHT]\n");
        return 2;
    }
    const QUrl base(args.at(1));
    // The address needs its scheme: "localhost:8080" alone parses without a host and is refused.
    if (base.host() != QLatin1String("127.0.0.1") && base.host() != QLatin1String("localhost")) {
        std::fprintf(stderr, "only a loopback service\n");
        return 2;
    }
    const QString screen = args.at(2);
    const QString out = args.at(3);
    const int delay = args.size() > 4 ? args.at(4).toInt() : 4000;
    const int width = args.size() > 5 ? args.at(5).toInt() : 430;
    const int height = args.size() > 6 ? args.at(6).toInt() : 900;

    nivaro::loadBundledFonts();
    static QObject root;
    nivaro::Theme::instance()->init(&root, 1);
    nivaro::Localization::instance()->init(&root, 2);

    // Client, urls and repository are declared before the view, so the view is destroyed first and
    // the repository goes before the two objects it was built on.
    nivaro::BusinessHttpClient client(
        false, [](const nivaro::DictionaryText&) {}, [] {}, base.toString());
    client.setTimeouts(10s, 10s, 10s);
    nivaro::BusinessUrls urls(base.toString());
    nivaro::BusinessRepository business(client, urls);
    nivaro::ContextExtentions::instance()->setContentRepositories(&business, nullptr);

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
    // The engine takes ownership of the provider, so nothing here deletes it.
    view.engine()->addImageProvider(QStringLiteral("tint"), new nivaro::TintImageProvider());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setColor(nivaro::Theme::instance()->background());
    // SCREEN is pasted in as a QML type name: DashboardPage gives "DashboardPage { anchors.fill:
    // parent }". The snack bar overlay comes after it and is therefore painted above the screen.
    const QByteArray qml =
        "import QtQuick\nimport Nivaro.Core\nimport Nivaro.Catalog\nimport Nivaro.Dashboard\nimport "
        "Nivaro.UiKit as UI\n"
        "import Nivaro.Groups\nimport Nivaro.Favorites\nimport Nivaro.Search\n"
        "Item { LayoutMirroring.enabled: Localization.isRtl; LayoutMirroring.childrenInherit: true\n"
        "  " +
        screen.toUtf8() +
        " { anchors.fill: parent }\n"
        "  UI.SnackBarOverlay { anchors.fill: parent } }\n";
    QQmlComponent component(view.engine());
    component.setData(qml, QUrl(QStringLiteral("qrc:/shots/Shot.qml")));
    // An unknown screen name ends here, with the engine's own message.
    if (component.isError()) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    auto* item = qobject_cast<QQuickItem*>(component.create());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    view.setContent(QUrl(), &component, item);
    view.resize(width, height);
    view.show();
    // CLOSE_NOTICES=1: the notices and the filter sheet are closed shortly before the picture, to see the
    // page under them.
    if (qEnvironmentVariableIsSet("CLOSE_NOTICES"))
        QTimer::singleShot(std::max(0, delay - 800), &app, [&] {
            // With the default delay of 4000 this runs at 3200 ms, which leaves 800 ms for
            // closing; a delay under 800 closes at once.
            for (const char* name : {"modalDialog", "filterSheet"})
                for (QObject* dialog : item->findChildren<QObject*>(QLatin1String(name)))
                    QMetaObject::invokeMethod(dialog, "close");
        });
    QTimer::singleShot(delay, &app, [&] {
        // The image format follows from the suffix of OUT.
        const bool ok = view.grabWindow().save(out);
        QCoreApplication::exit(ok ? 0 : 1);
    });
    return app.exec();
}
