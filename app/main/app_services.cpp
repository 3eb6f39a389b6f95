#include "main/app_services.h"

#include "main/context_extentions.h"
#include "data_providers/hive_db/app_box.h"
#include "data_providers/hive_db/hive_db.h"
#include "data_providers/hive_db/user_box.h"
#include "domains/app_repository/app_update.h"
#include "main/error_reporter.h"
#include "platform/utils.h"
#include "main/router/app_router.h"
#include "tool_kit/languages/localization.h"
#include "ui_kit/theme/theme.h"
#include "ui_kit/window/window_frame.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>

Q_LOGGING_CATEGORY(lcServices, "nivaro.services")

namespace nivaro {

AppServices::AppServices(const AppConfig& config, QObject* parent) : QObject(parent), m_config(config) {
    AppConfig::setInstance(config);
    ErrorReporter::instance().setEndpoint(config.errorReportUrl);
    m_plainNetwork = new QNetworkAccessManager(this);
    m_booststrap = new Booststrap(makeSteps(), Theme::instance(), Localization::instance(), this);
    ContextExtentions::instance()->setBooststrap(m_booststrap);
}

AppServices::~AppServices() = default;

void AppServices::openDeepLink(const QString& link) {
    qCInfo(lcServices) << "deep link received";
    emit deepLinkReceived(link);
    // Until start-up has made the router, links wait; afterwards they go straight to it.
    if (AppRouter::instance()->isInitialized())
        AppRouter::instance()->openDeepLink(link);
    else
        m_pendingDeepLinks << link;
}

Booststrap::Steps AppServices::makeSteps() {
    Booststrap::Steps steps;
    steps.platformDefaultRoute = [] { return Utils::platformDefaultRoute(); };
    steps.openStore = [] { return HiveDB::init(); };
    steps.initAppRepository = [] { return AppBox::open(); };
    steps.initUserRepository = [] { return UserBox::open(); };
    steps.storedThemeMode = [] { return AppBox::getTheme(); };
    steps.storedLanguageId = [] { return Localization::instance()->getlanguageFromId(AppBox::getLanguage()).id; };
    steps.readAppUpdate = [this] { return readAppUpdate(*m_plainNetwork, m_config.updateUrl); };
    steps.needToUpdate = [](const QString& latest) { return Utils::needToUpdate(latest); };
    steps.windowInit = [] { WindowFrame::instance()->init(); };
    steps.initRouter = [this](const QString& location) {
        AppRouter* router = AppRouter::instance();
        router->init(location);
        for (const QString& link : std::exchange(m_pendingDeepLinks, {}))
            router->openDeepLink(link);
    };
    return steps;
}

} // namespace nivaro
