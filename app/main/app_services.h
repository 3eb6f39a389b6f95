#pragma once

#include "base/app_config.h"
#include "main/booststrap.h"

#include <QObject>

namespace nivaro {
struct DictionaryText;
class AppRepository;
class UserRepository;
class AppCubit;
class BusinessRepository;
class ExamRepository;
} // namespace nivaro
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
    AppCubit* appCubit() const { return m_appCubit; }
    UserRepository* userRepo() const { return m_userRepo; }
    AppRepository* appRepo() const { return m_appRepo; }
    const AppConfig& config() const { return m_config; }

    // A nivaro:// location given at start or handed over by a later start. Kept until the
    // router takes it.
    void openDeepLink(const QString& link);
    QStringList pendingDeepLinks() const { return m_pendingDeepLinks; }

signals:
    void deepLinkReceived(const QString& link);
    // A service notice for the student (shown as an error snack bar).
    void notice(const QString& text);

private:
    Booststrap::Steps makeSteps();
    // A notice for the student: an error snack bar (held until the root's overlay exists).
    void announce(const DictionaryText& text);

    AppConfig m_config;
    Booststrap* m_booststrap = nullptr;
    AppRepository* m_appRepo = nullptr;
    UserRepository* m_userRepo = nullptr;
    AppCubit* m_appCubit = nullptr;
    std::unique_ptr<BusinessRepository> m_businessRepo;
    std::unique_ptr<ExamRepository> m_examRepo;
    QStringList m_pendingDeepLinks;
};

} // namespace nivaro
