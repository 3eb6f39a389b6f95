/*
 * Keeps the per-user registration of the link scheme in step with a given executable. Registering
 * first compares what is stored with what would be written and touches the registry only on a
 * difference, so a moved executable repairs its entry at the next call.
 */
#include "url_scheme.h"

#include "registry.h"

#include <windows.h>

namespace nivaro::win {

namespace {
// It lies beneath the scheme's own key, so deleting that key's tree removes the command too.
const std::wstring commandKey = std::wstring(urlSchemeKey) + L"\\shell\\open\\command";
const std::wstring description = L"URL:Nivaro";
} // namespace

std::wstring urlSchemeCommand(const std::wstring& executable) {
    // For C:\Apps\n.exe this gives "C:\Apps\n.exe" "%1", quotes included; Windows puts the link in
    // place of %1.
    return L"\"" + executable + L"\" \"%1\"";
}

SchemeRegistration registerUrlScheme(const std::wstring& executable) {
    const std::wstring command = urlSchemeCommand(executable);
    // An absent value never equals a string, so a missing key leads to a write just as a different
    // command does.
    if (readString(HKEY_CURRENT_USER, commandKey, nullptr) == command &&
        readString(HKEY_CURRENT_USER, urlSchemeKey, nullptr) == description &&
        readString(HKEY_CURRENT_USER, urlSchemeKey, L"URL Protocol").has_value())
        return SchemeRegistration::Unchanged;
    // The command goes last: a half-written registration is never one that opens something.
    const bool ok = writeString(HKEY_CURRENT_USER, urlSchemeKey, nullptr, description) &&
                    writeString(HKEY_CURRENT_USER, urlSchemeKey, L"URL Protocol", L"") &&
                    writeString(HKEY_CURRENT_USER, commandKey, nullptr, command);
    return ok ? SchemeRegistration::Written : SchemeRegistration::Failed;
}

std::wstring registeredUrlSchemeCommand() {
    return readString(HKEY_CURRENT_USER, commandKey, nullptr).value_or(std::wstring());
}

bool unregisterUrlScheme() {
    return deleteTree(HKEY_CURRENT_USER, urlSchemeKey);
}

std::wstring currentExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        // A full buffer means the path was cut off; long paths can exceed MAX_PATH.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        // The buffer doubles from 260 characters: 520, 1040 and so on up to 33280, the first size
        // past this limit. If even that is filled, the result is empty.
        if (path.size() >= 32768)
            return {};
        path.resize(path.size() * 2);
    }
}

} // namespace nivaro::win
