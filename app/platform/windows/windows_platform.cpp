// The Windows implementations of the platform services.
#include "platform/platform_dialogs.h"
#include "platform/platform_services.h"

#include <QDir>
#include <iterator>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <commdlg.h>
#include <shellapi.h>
#include <shlwapi.h>
#include <windows.h>

namespace nivaro {

namespace {

// Both answers come from fixed buffers that start zeroed, and a failed call never leaks a partial
// text to the caller.
class WindowsDeviceIdentity : public DeviceIdentity {
public:
    QString machineId() const override {
        wchar_t buffer[256] = {};
        // In bytes here, 512 for the 256 characters; a longer value makes the call fail and the
        // identifier comes back empty.
        DWORD size = sizeof(buffer);
        const LSTATUS status = RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\SQMClient",
                                            L"MachineId", RRF_RT_REG_SZ, nullptr, buffer, &size);
        if (status != ERROR_SUCCESS)
            return {};
        return QString::fromWCharArray(buffer);
    }
    QString accountName() const override {
        wchar_t buffer[257] = {};
        // In characters this time, unlike the registry call above, and including the terminating
        // zero.
        DWORD size = 257;
        // The environment variable stands in when the call fails; it may be unset, and then the
        // name is empty.
        if (!GetUserNameW(buffer, &size))
            return qEnvironmentVariable("USERNAME");
        return QString::fromWCharArray(buffer);
    }
};

class WindowsOpener : public SystemOpener {
public:
    bool canOpen(const QUrl& url) const override {
        const QString scheme = url.scheme();
        // These are answered without asking Windows. QUrl keeps schemes in lower case, so an exact
        // comparison is enough.
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            scheme == QLatin1String("file"))
            return true;
        const std::wstring protocol = scheme.toStdWString();
        DWORD length = 0;
        // With no buffer passed, the call only reports the length and answers S_FALSE when a
        // command exists, so S_FALSE is a success here.
        const HRESULT hr = AssocQueryStringW(ASSOCF_IS_PROTOCOL, ASSOCSTR_COMMAND, protocol.c_str(), nullptr,
                                             nullptr, &length);
        return hr == S_FALSE || hr == S_OK;
    }
    bool open(const QUrl& url) override {
        const std::wstring target = url.isLocalFile()
                                        ? QDir::toNativeSeparators(url.toLocalFile()).toStdWString()
                                        : url.toString(QUrl::FullyEncoded).toStdWString();
        const auto result = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        // ShellExecuteW returns a number dressed as a handle: values up to 32 are error codes.
        return result > 32;
    }
};

class WindowsFileChooser : public FileChooser {
public:
    // Nothing is awaited in the body: the dialog call blocks this thread until the user closes it.
    // Cancelling and a failed dialog both give an absent result.
    QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) override {
        QStringList patterns;
        for (const QString& e : extensions)
            patterns << QStringLiteral("*.") + e;
        const QString joined = patterns.join(QLatin1Char(';'));
        // Description, pattern list, each ending in a zero, and a final zero.
        std::wstring filter = (QStringLiteral("Files (") + joined + QStringLiteral(")")).toStdWString();
        // Zeros are appended one by one because a zero inside a literal would end it. For pdf and
        // png the text is "Files (*.pdf;*.png)", zero, "*.pdf;*.png", zero, zero.
        filter.push_back(L'\0');
        filter += joined.toStdWString();
        filter.push_back(L'\0');
        filter.push_back(L'\0');

        wchar_t path[MAX_PATH * 4] = {};
        OPENFILENAMEW ofn = {};
        ofn.lStructSize = sizeof(ofn);
        ofn.lpstrFilter = filter.c_str();
        ofn.lpstrFile = path;
        ofn.nMaxFile = DWORD(std::size(path));
        // NOCHANGEDIR keeps the process's working directory as it was, which browsing in the
        // dialog could otherwise change and so break relative paths elsewhere.
        ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
        if (!GetOpenFileNameW(&ofn))
            co_return std::nullopt;
        // Back to forward slashes, the form Qt uses for paths.
        co_return QDir::fromNativeSeparators(QString::fromWCharArray(path));
    }
};

} // namespace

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

} // namespace nivaro
