#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

// One interface per operating-system service. Each OS has its implementation (platform/linux,
// platform/windows); tests put their own in through Platform::set...().

// The machine's identifier and the signed-in account's name.
class DeviceIdentity {
public:
    virtual ~DeviceIdentity() = default;
    virtual QString machineId() const = 0; // empty when the system reports none
    virtual QString accountName() const = 0;
};

// Hands addresses and files to the applications the system associates with them.
class SystemOpener {
public:
    virtual ~SystemOpener() = default;
    virtual bool canOpen(const QUrl& url) const = 0;
    virtual bool open(const QUrl& url) = 0; // a local file is a file: URL
};

// The open-file dialog for a single file.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // `extensions` without dots ("pdf"); absent when the user cancels.
    virtual QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) = 0;
};

// The share sheet; completes when it is closed.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual QCoro::Task<> share(QString subject, QString text) = 0;
};

// The user's folders.
class SystemFolders {
public:
    virtual ~SystemFolders() = default;
    virtual QString downloads() const = 0;
    virtual QString documents() const = 0;
    virtual QString appConfig() const = 0; // the application's own settings folder
};

// The process-wide implementations; each is created for this OS on first use.
class Platform {
public:
    static DeviceIdentity& deviceIdentity();
    static SystemOpener& opener();
    static FileChooser& fileChooser();
    static ShareSheet& shareSheet();
    static SystemFolders& folders();

    static void setDeviceIdentity(std::unique_ptr<DeviceIdentity> impl);
    static void setOpener(std::unique_ptr<SystemOpener> impl);
    static void setFileChooser(std::unique_ptr<FileChooser> impl);
    static void setShareSheet(std::unique_ptr<ShareSheet> impl);
    static void setFolders(std::unique_ptr<SystemFolders> impl);
};

// The implementations for the OS this build runs on.
std::unique_ptr<DeviceIdentity> createNativeDeviceIdentity();
std::unique_ptr<SystemOpener> createNativeOpener();
std::unique_ptr<FileChooser> createNativeFileChooser();
std::unique_ptr<ShareSheet> createNativeShareSheet();
std::unique_ptr<SystemFolders> createNativeFolders();

} // namespace nivaro
