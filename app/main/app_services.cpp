/*
 * Turns the services of the process into the table of steps that Booststrap runs, and keeps what
 * those steps create. The lambdas in makeSteps capture this object and read its members when they
 * run, so each relies on the steps before it: both repositories precede the app cubit, and the
 * cubit precedes the service client. Failure notices from the client and from the sequence itself
 * meet in announce. Deep links that arrive early wait in a list that the router step empties.
 */
#include "main/app_services.h"

#include "base/error_reporter.h"
#include "data_providers/business_ws/business_ws.h"
#include "data_providers/hive_db/app_box.h"
#include "data_providers/hive_db/hive_db.h"
#include "data_providers/hive_db/user_box.h"
#include "domains/app_repository/app_repository.h"
#include "domains/business_repository/business_repository.h"
#include "domains/exam_repository/exam_repository.h"
#include "domains/user_repository/user_repository.h"
#include "main/startup_context.h"
#include "navigation/context_extentions.h"
#include "navigation/cubit/app_cubit.h"
#include "navigation/router/app_router.h"
#include "platform/utils.h"
#include "tool_kit/languages/localization.h"
#include "ui_kit/controls/snack_bar.h"
#include "ui_kit/controls/ui_kit_enums.h"
#include "ui_kit/theme/theme.h"
#include "ui_kit/window/window_frame.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcServices, "nivaro.services")

namespace nivaro {

// Nothing starts here: the steps are only stored, and they run once Booststrap::start is called.
// That is why makeSteps may refer to repositories that are still null at this point.
AppServices::AppServices(const AppConfig& config, QObject* parent) : QObject(parent), m_config(config) {
    AppConfig::setInstance(config);
    ErrorReporter::instance().setEndpoint(config.errorReportUrl);
    m_booststrap = new Booststrap(makeSteps(), Theme::instance(), Localization::instance(), this);
    StartupContext::instance()->setBooststrap(m_booststrap);
    // The connectivity dialog says what the failed requests' notices would; they are not kept
    // for the root.
    connect(m_booststrap, &Booststrap::networkDialogRequested, SnackBar::instance(), &SnackBar::clearPending);
}

void AppServices::announce(const DictionaryText& text) {
    emit notice(text.current());
    SnackBar::instance()->show(text.current(), int(SnackType::Error));
}

AppServices::~AppServices() = default; // out of line: the repositories are complete types here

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
    steps.initAppRepository = [this]() -> QCoro::Task<> {
        m_appRepo = new AppRepository(m_config.updateUrl, m_config.version, this);
        co_await m_appRepo->init();
        // A language the student chooses is kept for the next start.
        Localization::instance()->setChoiceStore([repo = QPointer(m_appRepo)](int id) {
            // Localization is process-wide and can hold this callback after the repository has
            // been deleted with its parent. The QPointer then reads null and the choice is
            // dropped.
            if (repo)
                repo->updateLanguage(id);
        });
    };
    steps.initUserRepository = [this]() -> QCoro::Task<> {
        // The box is opened before the repository is constructed, so nobody can reach a repository
        // whose store is not open yet.
        co_await UserRepository::open();
        m_userRepo = new UserRepository(this);
    };
    steps.createAppCubit = [this] {
        // Both pointers are dereferenced here, so the two repository steps must have finished.
        // Booststrap awaits them before it calls this step.
        m_appCubit = new AppCubit(*m_appRepo, *m_userRepo, this);
        ContextExtentions::instance()->setRepositories(m_appRepo, m_userRepo);
        ContextExtentions::instance()->setAppCubit(m_appCubit);
        AppRouter::instance()->setSignedInProvider([cubit = m_appCubit] { return cubit->signedIn(); });
        // The root's listener: a change of the combined sign-in flag re-runs the redirect.
        connect(m_appCubit, &AppCubit::signedInChanged, AppRouter::instance(), [] {
            // This step runs before initRouter, so the flag can change while there is no route to
            // redirect yet; such a change is ignored here.
            if (AppRouter::instance()->isInitialized())
                AppRouter::instance()->refresh();
        });
    };
    steps.initBusinessWS = [this] {
        // The sign-out callback reads m_appCubit when it is called, not now. It still needs
        // createAppCubit to have run before the first request is made.
        BusinessWS::init(
            AppBox::getCustomBaseUrl(), AppBox::getCustomLogStatus(),
            [this](const DictionaryText& text) { announce(text); }, [this] { m_appCubit->onLogOut(); });
        // The content repositories hold the client, so they are made as soon as it exists.
        m_businessRepo = std::make_unique<BusinessRepository>(BusinessWS::client(), BusinessWS::urls());
        m_examRepo = std::make_unique<ExamRepository>(BusinessWS::client(), BusinessWS::urls());
        // Only raw pointers are handed over; the unique_ptr members keep ownership.
        ContextExtentions::instance()->setContentRepositories(m_businessRepo.get(), m_examRepo.get());
    };
    steps.readAccessTokenAndSync = [this]() -> QCoro::Task<> {
        // Without a usable token this throws, so the profile is not requested.
        // Booststrap::syncUser recognises the "Access Token Expired" text and ends quietly.
        co_await m_userRepo->readAccessToken();
        co_await m_userRepo->syncUserInfo();
    };
    steps.announce = [this](const DictionaryText& text) { announce(text); };
    steps.keepStoredUserOrSignOut = [this] {
        // A token without a stored record would leave the screens without a student.
        if (!m_userRepo->storedUser())
            runDetached(m_userRepo->logOut(), QStringLiteral("sign-out"));
    };
    steps.storedThemeMode = [] { return AppBox::getTheme(); };
    steps.storedLanguageId = [] {
        // The stored number goes through the language lookup first, so start-up receives the id of
        // the language found, not the raw stored value.
        return Localization::instance()->getlanguageFromId(AppBox::getLanguage()).id;
    };
    steps.readAppUpdate = [this] { return m_appRepo->readAppUpdate(); };
    steps.needToUpdate = [](const QString& latest) { return Utils::needToUpdate(latest); };
    steps.windowInit = [] { WindowFrame::instance()->init(); };
    steps.initRouter = [this](const QString& location) {
        AppRouter* router = AppRouter::instance();
        router->init(location);
        // The exchange empties the member before the first link is opened, so each waiting link is
        // delivered once and in order of arrival. The router must be initialised first, as above.
        for (const QString& link : std::exchange(m_pendingDeepLinks, {}))
            router->openDeepLink(link);
    };
    return steps;
}

} // namespace nivaro
