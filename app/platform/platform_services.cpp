#include "platform/platform_services.h"

#include <QStandardPaths>

namespace nivaro {

namespace {
template <typename T> std::unique_ptr<T>& slot() {
    static std::unique_ptr<T> impl;
    return impl;
}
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
// Qt resolves these to the XDG user folders on Linux and to the known folders on Windows.
class StandardFolders : public SystemFolders {
public:
    QString downloads() const override {
        return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    }
    QString documents() const override {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    QString appConfig() const override {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/Nivaro");
    }
};
} // namespace

std::unique_ptr<SystemFolders> createNativeFolders() {
    return std::make_unique<StandardFolders>();
}

} // namespace nivaro
