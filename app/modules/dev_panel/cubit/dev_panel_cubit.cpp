/*
 * Fills two editable fields from AppBox and, when apply() is called, pushes them to the HTTP
 * client and writes them back to AppBox. The setters and reset() touch the fields alone, so the
 * client keeps its current settings until then. After an address change apply() calls
 * ServiceAddress::notifyChanged(), which makes QML read the client's live address again.
 */
#include "modules/dev_panel/cubit/dev_panel_cubit.h"

#include "data_providers/business_ws/base_url_rule.h"
#include "data_providers/business_ws/business_ws.h"
#include "data_providers/hive_db/app_box.h"
#include "domains/user_repository/user_repository.h"
#include "navigation/context_extentions.h"
#include "ui_kit/controls/snack_bar.h"
#include "ui_kit/controls/ui_kit_enums.h"

#include <QJSEngine>

namespace nivaro {

namespace {
// Loops because several slashes may end the text: "host//" becomes "host". A lone "/" becomes
// empty, which apply() treats as no address.
QString withoutTrailingSlash(QString address) {
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}
} // namespace

DevPanelCubit::DevPanelCubit(QObject* parent) : QObject(parent) {
    // Until BusinessWS is initialized the client stays null and the default address empty; apply()
    // then stores the settings without touching a client.
    if (BusinessWS::isInitialized()) {
        m_client = &BusinessWS::client();
        m_defaultAddress = BusinessWS::servers().api;
    }
    // Both callbacks look up their target when called, not here, so they follow whatever the
    // context holds at that moment and tolerate a null one.
    m_isSignedIn = [] {
        UserRepository* repo = ContextExtentions::instance()->userRepo();
        return repo && repo->checkJwtAuth();
    };
    m_signOut = [] {
        if (AppCubit* app = ContextExtentions::instance()->appCubit())
            app->onLogOut();
    };
    load();
}

DevPanelCubit::DevPanelCubit(BusinessHttpClient& client, QString defaultAddress,
                             std::function<bool()> isSignedIn, SignOut signOut, QObject* parent)
    : QObject(parent), m_client(&client), m_defaultAddress(std::move(defaultAddress)),
      m_isSignedIn(std::move(isSignedIn)), m_signOut(std::move(signOut)) {
    load();
}

void DevPanelCubit::load() {
    // Read from the store each time the panel opens.
    const std::optional<QString> stored = AppBox::getCustomBaseUrl();
    // A stored empty string counts as nothing stored, so the field then shows the built-in
    // address.
    setAddress(stored && !stored->isEmpty() ? *stored : m_defaultAddress);
    setLogStatus(AppBox::getCustomLogStatus().value_or(false));
}

bool DevPanelCubit::isAcceptedAddress(const QString& address) {
    const QString text = address.trimmed();
    return text.isEmpty() || isAllowedBaseUrl(text);
}

void DevPanelCubit::setAddress(const QString& v) {
    // The equality check keeps a field bound in both directions from signalling again for its own
    // value.
    if (v == m_address)
        return;
    m_address = v;
    emit addressChanged();
}

void DevPanelCubit::setLogStatus(bool v) {
    if (v == m_logStatus)
        return;
    m_logStatus = v;
    emit logStatusChanged();
}

void DevPanelCubit::reset() {
    setLogStatus(false);
    setAddress({});
}

bool DevPanelCubit::apply() {
    const QString typed = withoutTrailingSlash(m_address.trimmed());
    if (!isAcceptedAddress(typed)) {
        SnackBar::instance()->show(
            QStringLiteral("Only https addresses are accepted (plain http only for 127.0.0.1 or localhost)."),
            int(SnackType::Error));
        return false;
    }
    // No address, or the built-in one typed out: back to the built-in service, now.
    const bool custom = !typed.isEmpty() && typed != m_defaultAddress;
    const QString target = custom ? typed : m_defaultAddress;
    // Compared with the client's current address, not the stored one: applying the same address
    // again neither signs the student out nor notifies.
    const bool changed = m_client && m_client->baseUrl() != target;
    // The student's token belongs to the service that issued it: sign out before any request
    // can go to the new address.
    if (changed && m_isSignedIn && m_isSignedIn() && m_signOut)
        m_signOut();
    if (m_client)
        m_client->changeBaseUrl(target);
    // Must follow changeBaseUrl(), because listeners read the address straight from the client.
    if (changed)
        ServiceAddress::notifyChanged();
    // The built-in address is stored as "none", so load() later falls back to the default of that
    // time instead of a frozen copy.
    AppBox::setCustomBaseUrl(custom ? std::optional<QString>(typed) : std::nullopt);
    if (m_client)
        m_client->changeLogger(m_logStatus);
    AppBox::setCustomLogStatus(m_logStatus);
    return true;
}

namespace {
// The QPointer turns null when the object is deleted along with its parent, so create() can build
// a new one.
QPointer<ServiceAddress>& serviceAddressInstance() {
    static QPointer<ServiceAddress> instance;
    return instance;
}
} // namespace

ServiceAddress::ServiceAddress(QObject* parent) : QObject(parent) {}

ServiceAddress* ServiceAddress::create(QQmlEngine*, QJSEngine*) {
    QPointer<ServiceAddress>& instance = serviceAddressInstance();
    if (!instance)
        instance = new ServiceAddress(ContextExtentions::instance());
    // Without explicit C++ ownership the QML engine could delete an object that belongs to its C++
    // parent.
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

void ServiceAddress::notifyChanged() {
    // If QML has not created the singleton there is nobody to tell, and nothing is lost: the
    // getters keep no copy of the address.
    if (ServiceAddress* instance = serviceAddressInstance())
        emit instance->changed();
}

bool ServiceAddress::custom() const {
    return BusinessWS::isInitialized() && BusinessWS::client().baseUrl() != BusinessWS::servers().api;
}

QString ServiceAddress::address() const {
    return BusinessWS::isInitialized() ? BusinessWS::client().baseUrl() : QString();
}

} // namespace nivaro
