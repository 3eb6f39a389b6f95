#include "shell_open.h"

#include "registry.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <cwctype>

namespace nivaro::win {

namespace {
// A scheme is a letter followed by letters, digits, "+", "-" and "."; anything else (a backslash
// above all) must never become part of a registry path.
bool isSchemeName(const std::wstring& scheme) {
    if (scheme.empty() || !iswalpha(scheme.front()) || scheme.front() > 0x7F)
        return false;
    for (const wchar_t c : scheme) {
        const bool ascii = c < 0x80;
        if (!ascii || !(iswalnum(c) || c == L'+' || c == L'-' || c == L'.'))
            return false;
    }
    return true;
}

// A link class registered under `root`: the "URL Protocol" marker and an open command.
bool registeredClass(HKEY root, const std::wstring& scheme) {
    const std::wstring base = L"Software\\Classes\\" + scheme;
    return readString(root, base, L"URL Protocol").has_value() &&
           !readString(root, base + L"\\shell\\open\\command", nullptr).value_or(std::wstring()).empty();
}
} // namespace

bool hasSchemeHandler(const std::wstring& scheme) {
    if (!isSchemeName(scheme))
        return false;
    // The user's own and the machine's class registrations, read directly: some class roots (Wine's)
    // do not merge the per-user classes into what the association query sees.
    if (registeredClass(HKEY_CURRENT_USER, scheme) || registeredClass(HKEY_LOCAL_MACHINE, scheme))
        return true;
    // Then whatever else Windows associates with the scheme (the user's choice of browser and so on).
    DWORD length = 0;
    const HRESULT result =
        AssocQueryStringW(ASSOCF_IS_PROTOCOL, ASSOCSTR_COMMAND, scheme.c_str(), nullptr, nullptr, &length);
    // Asked for the length only: S_FALSE (or S_OK) says a command exists.
    return (result == S_OK || result == S_FALSE) && length > 1;
}

bool shellOpen(const std::wstring& target) {
    // ShellExecuteW answers with a number above 32 on success, for compatibility with 16-bit days.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

std::wstring openFileFilter(const std::vector<std::wstring>& extensions) {
    std::wstring patterns;
    for (const std::wstring& extension : extensions) {
        if (!patterns.empty())
            patterns += L';';
        patterns += L"*." + extension;
    }
    std::wstring filter = L"Files (" + patterns + L")";
    filter.push_back(L'\0');
    filter += patterns;
    filter.push_back(L'\0');
    filter.push_back(L'\0');
    return filter;
}

std::optional<std::wstring> pickSingleFile(HWND owner, const std::vector<std::wstring>& extensions) {
    const std::wstring filter = openFileFilter(extensions);
    std::wstring path(32768, L'\0'); // long paths fit
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = DWORD(path.size());
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (!GetOpenFileNameW(&dialog))
        return std::nullopt;
    path.resize(wcslen(path.c_str()));
    return path;
}

} // namespace nivaro::win
