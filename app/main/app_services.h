#pragma once

#include "main/app_config.h"
#include "main/booststrap.h"

#include <QObject>

class QNetworkAccessManager;
#include <memory>

namespace nivaro {

// The composition root: creates the process-wide services in start-up order and hands them to
// the QML singletons. One per process.
class AppServices : public QObject {
    Q_OBJECT
public:
    explicit AppServices(const AppConfig& config, QObject* parent = nullptr);
    ~AppServices() override;

    Booststrap* booststrap() const { return m_booststrap; }
    const AppConfig& config() const { return m_config; }

    // A nivaro:// location given at start or handed over by a later start. Kept until the
    // router takes it.
    void openDeepLink(const QString& link);
    QStringList pendingDeepLinks() const { return m_pendingDeepLinks; }

signals:
    void deepLinkReceived(const QString& link);

private:
    Booststrap::Steps makeSteps();

    AppConfig m_config;
    Booststrap* m_booststrap = nullptr;
    // The update manifest is read with a client of default settings, not the service client.
    QNetworkAccessManager* m_plainNetwork = nullptr;
    QStringList m_pendingDeepLinks;
};

} // namespace nivaro
