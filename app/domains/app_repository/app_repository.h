#pragma once

#include "domains/app_repository/update_data.h"
#include "tool_kit/languages/localization.h"

#include <QObject>
#include <QUrl>
#include <optional>
#include <qcorotask.h>

class QNetworkAccessManager;

namespace nivaro {

// The application's own settings: the installed version, the interface language and the local
// check of this installation; also reads the update manifest.
class AppRepository : public QObject {
    Q_OBJECT
public:
    AppRepository(QUrl updateHost, QString version, QObject* parent = nullptr);

    // Opens the settings box and reads the stored local-authentication flag.
    QCoro::Task<> init();

    QString version() const { return m_version; }
    bool localCheck() const { return m_localCheck; }

    AppLanguage readLanguage() const;
    AppLanguage updateLanguage(int id);
    // Records that the student has just signed in with a one-time code.
    QCoro::Task<> localAuthenticate();
    QCoro::Task<std::optional<UpdateData>> readAppUpdate();

signals:
    // Local-check results, delivered queued.
    void localAuthStream(bool passed);

private:
    QUrl m_updateHost;
    QString m_version;
    bool m_localCheck = true;
    QNetworkAccessManager* m_plainNetwork;
};

} // namespace nivaro
