/*
 * Serves the language setting and the local check from the settings box and fetches the update
 * manifest through its own network manager. init() must finish before the language is read or
 * changed, since it opens that box.
 */
#include "domains/app_repository/app_repository.h"

#include "base/lifetime.h"
#include "data_providers/hive_db/app_box.h"
#include "domains/app_repository/app_update.h"

#include <QNetworkAccessManager>
#include <QTimer>

namespace nivaro {

AppRepository::AppRepository(QUrl updateHost, QString version, QObject* parent)
    : QObject(parent), m_updateHost(std::move(updateHost)), m_version(std::move(version)),
      m_plainNetwork(new QNetworkAccessManager(this)) {
    awaitedNetwork(m_plainNetwork);
}

QCoro::Task<> AppRepository::init() {
    co_await AppBox::open();
    // A stored flag of true means the check is still to be passed, so localCheck() is false until
    // localAuthenticate() runs.
    m_localCheck = !AppBox::getLocalAuth();
}

AppLanguage AppRepository::readLanguage() const {
    return Localization::instance()->getlanguageFromId(AppBox::getLanguage());
}

AppLanguage AppRepository::updateLanguage(int id) {
    AppBox::setLanguage(id);
    Localization::instance()->changeMode(id);
    return Localization::instance()->getlanguageFromId(id);
}

QCoro::Task<> AppRepository::localAuthenticate() {
    m_localCheck = true;
    // Emitted from the event loop after the caller continues; with this object as context, the
    // call is dropped if the object is destroyed first.
    QTimer::singleShot(0, this, [this] { emit localAuthStream(true); });
    co_return;
}

QCoro::Task<std::optional<UpdateData>> AppRepository::readAppUpdate() {
    co_return co_await nivaro::readAppUpdate(*m_plainNetwork, m_updateHost);
}

} // namespace nivaro
