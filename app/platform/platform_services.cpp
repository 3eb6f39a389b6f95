/*
 * Holds the process-wide service implementations and supplies those that need no file of their
 * own. A Platform getter looks in the slot for its interface type and, when that is empty, fills
 * it from the matching createNative function; a setter replaces what the slot holds. On Windows
 * the classes here turn Qt types into wide strings and back around the win:: functions. Elsewhere
 * only the folders come from here.
 */
#include "platform/platform_services.h"

#include "platform/keep_display_awake.h"
#include "platform/platform_dialogs.h"

#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_WIN
// The Windows code itself is plain Win32 without Qt (platform/windows, built and tested on its own
// with a cross compiler); what follows here only turns its answers into Qt's types.
#include "platform/windows/device_identity.h"
#include "platform/windows/display_awake.h"
#include "platform/windows/known_folders.h"
#include "platform/windows/shell_open.h"
#endif

namespace nivaro {

namespace {
// Each interface type gets its own static pointer, so the type alone selects the slot and the
// getters and setters need no shared table.
template <typename T> std::unique_ptr<T>& slot() {
    static std::unique_ptr<T> impl;
    return impl;
}
// Calls make only when the slot is empty. An implementation set before the first use therefore
// keeps the native one from being created at all. The check and the fill take no lock, so first
// use and replacement should not run on different threads at once.
template <typename T, typename Make> T& get(Make make) {
    auto& s = slot<T>();
    if (!s)
        s = make();
    return *s;
}
} // namespace

DeviceIdentity& Platform::deviceIdentity() {
    return get<DeviceIdentity>(createNativeDeviceIdentity);
}
SystemOpener& Platform::opener() {
    return get<SystemOpener>(createNativeOpener);
}
FileChooser& Platform::fileChooser() {
    return get<FileChooser>(createNativeFileChooser);
}
ShareSheet& Platform::shareSheet() {
    return get<ShareSheet>(createNativeShareSheet);
}
SystemFolders& Platform::folders() {
    return get<SystemFolders>(createNativeFolders);
}

// Replacing an implementation destroys the previous one, so a reference obtained earlier from the
// getter must not be used afterwards. Setting a null pointer empties the slot, and the next use
// creates the native implementation again. The same holds for the setters below.
void Platform::setDeviceIdentity(std::unique_ptr<DeviceIdentity> impl) {
    slot<DeviceIdentity>() = std::move(impl);
}
void Platform::setOpener(std::unique_ptr<SystemOpener> impl) {
    slot<SystemOpener>() = std::move(impl);
}
void Platform::setFileChooser(std::unique_ptr<FileChooser> impl) {
    slot<FileChooser>() = std::move(impl);
}
void Platform::setShareSheet(std::unique_ptr<ShareSheet> impl) {
    slot<ShareSheet>() = std::move(impl);
}
void Platform::setFolders(std::unique_ptr<SystemFolders> impl) {
    slot<SystemFolders>() = std::move(impl);
}

namespace {
// GenericConfigLocation does not include the application's name, so it is added here; on Linux
// this is normally ~/.config/Nivaro. The path is only composed, and the folder may not exist yet.
QString appConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Nivaro");
}

#ifdef Q_OS_WIN
class WindowsDeviceIdentity : public DeviceIdentity {
public:
    QString machineId() const override { return QString::fromStdWString(win::machineId()); }
    QString accountName() const override {
        const QString name = QString::fromStdWString(win::accountName());
        // The environment is consulted only when the system call gives no name, since a variable
        // can be changed for a single process.
        return name.isEmpty() ? qEnvironmentVariable("USERNAME") : name;
    }
};

class WindowsOpener : public SystemOpener {
public:
    // Web and file addresses are accepted without a lookup; another scheme, such as tel, counts
    // only if a handler for it is found.
    bool canOpen(const QUrl& url) const override {
        const QString scheme = url.scheme();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            scheme == QLatin1String("file"))
            return true;
        return win::hasSchemeHandler(scheme.toStdWString());
    }
    bool open(const QUrl& url) override {
        const QString target = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile())
                                                 : url.toString(QUrl::FullyEncoded);
        return win::shellOpen(target.toStdWString());
    }
};

class WindowsFileChooser : public FileChooser {
public:
    // Nothing in the body is awaited, so the caller's thread is held until the choice is made and
    // the task is already complete when it is returned. The QML dialog's chooser, by contrast,
    // suspends.
    QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) override {
        std::vector<std::wstring> wide;
        for (const QString& e : extensions)
            wide.push_back(e.toStdWString());
        const std::optional<std::wstring> picked = win::pickSingleFile(nullptr, wide);
        if (!picked)
            co_return std::nullopt;
        // Qt code expects forward slashes: C:\docs\a.pdf is returned as C:/docs/a.pdf.
        co_return QDir::fromNativeSeparators(QString::fromStdWString(*picked));
    }
};

// The known folders wherever the user moved them, created when missing.
class WindowsFolders : public SystemFolders {
public:
    QString downloads() const override { return fromFolder(win::downloadsFolder()); }
    QString documents() const override { return fromFolder(win::documentsFolder()); }
    QString appConfig() const override { return appConfigFolder(); }

private:
    // Keeps only the path of the answer, with its separators turned into Qt's forward slashes.
    static QString fromFolder(const win::FolderPath& folder) {
        return QDir::fromNativeSeparators(QString::fromStdWString(folder.path));
    }
};

class WindowsDisplayAwake : public DisplayAwake {
public:
    // Success is whether the call gave a value at all; the value itself is not passed on.
    bool setAwake(bool on) override { return win::setDisplayAwake(on).has_value(); }
};
#else
// Qt resolves these to the XDG user folders.
class StandardFolders : public SystemFolders {
public:
    QString downloads() const override {
        // writableLocation only names the folder and does not create it, so code that writes there
        // has to be ready for it to be missing.
        return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    }
    QString documents() const override {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    QString appConfig() const override { return appConfigFolder(); }
};
#endif
} // namespace

#ifdef Q_OS_WIN
// These factories are compiled for Windows only. The Linux ones with the same names are in
// platform/linux/linux_platform.cpp, and a build must contain just one of each.
std::unique_ptr<DeviceIdentity> createNativeDeviceIdentity() {
    return std::make_unique<WindowsDeviceIdentity>();
}
std::unique_ptr<SystemOpener> createNativeOpener() {
    return std::make_unique<WindowsOpener>();
}
std::unique_ptr<FileChooser> createNativeFileChooser() {
    return std::make_unique<WindowsFileChooser>();
}
// The system share sheet needs WinRT and a packaged app; the interface shows its own dialog.
std::unique_ptr<ShareSheet> createNativeShareSheet() {
    return createDialogShareSheet();
}
std::unique_ptr<SystemFolders> createNativeFolders() {
    return std::make_unique<WindowsFolders>();
}
std::unique_ptr<DisplayAwake> createNativeDisplayAwake() {
    return std::make_unique<WindowsDisplayAwake>();
}
#else
// The one factory this branch provides. Defining another here that linux_platform.cpp already has
// would give the linker two definitions.
std::unique_ptr<SystemFolders> createNativeFolders() {
    return std::make_unique<StandardFolders>();
}
#endif

} // namespace nivaro
