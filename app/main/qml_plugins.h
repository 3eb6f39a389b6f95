#pragma once

// The application's QML modules are linked statically; an executable that hosts the QML tree
// includes this once so that their plugins are found.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Nivaro_ToolKitPlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_PlatformPlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_DomainsPlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_UiBasePlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_CorePlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_InfoPlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_AuthPlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_CatalogPlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_DashboardPlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_HomePlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_GroupsPlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_FavoritesPlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_SearchPlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_SplashPlugin)
Q_IMPORT_QML_PLUGIN(Nivaro_AppPlugin)
