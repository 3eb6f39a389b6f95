// Qt Quick Test runner with the application's QML modules, fonts and image providers.
#include "navigation/context_extentions.h"
#include "navigation/router/app_router.h"
#include "tool_kit/languages/localization.h"
#include "ui_kit/images/tint_image_provider.h"
#include "ui_kit/theme/fonts.h"
#include "ui_kit/theme/theme.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include "main/qml_plugins.h"

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() { nivaro::loadBundledFonts(); }
    void qmlEngineAvailable(QQmlEngine* engine) {
        // Start-up normally initialises these with the root element; tests switch them freely.
        static QObject root;
        // Screens under test see a signed-in student on "/dashboard".
        if (!nivaro::AppRouter::instance()->isInitialized()) {
            nivaro::AppRouter::instance()->setSignedInProvider([] { return true; });
            nivaro::AppRouter::instance()->init(QString());
        }
        if (!nivaro::Theme::instance()->rootContext()) {
            nivaro::Theme::instance()->init(&root, 1);
            nivaro::Localization::instance()->init(&root, 2);
        }
        engine->addImportPath(QStringLiteral(":/qt/qml"));
        engine->addImageProvider(QStringLiteral("tint"), new nivaro::TintImageProvider());
    }
};

QUICK_TEST_MAIN_WITH_SETUP(nivaro_qml, Setup)

#include "main.moc"
