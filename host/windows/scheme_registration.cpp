/*
 * Compares the open command registered for the current user with one built from this executable's
 * path, and writes the scheme's keys when they differ. Failures are silent: the function just
 * returns.
 */
#include "scheme_registration.h"

#include <windows.h>

#include <string>

namespace nivaro::host {

namespace {
std::wstring readDefault(HKEY root, const std::wstring& path) {
    wchar_t buffer[2048];
    DWORD size = sizeof(buffer);
    // A missing value, one of another type or one too long for the buffer reads as empty, which
    // differs from any command and leads to a rewrite.
    if (RegGetValueW(root, path.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return {};
    return buffer;
}

bool writeValue(const std::wstring& path, const wchar_t* name, const std::wstring& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    // The stored size is in bytes and includes the terminating null.
    const LSTATUS status = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          DWORD((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}
} // namespace

void registerUrlScheme() {
    wchar_t exe[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    // A length equal to MAX_PATH means the path was cut off.
    if (length == 0 || length == MAX_PATH)
        return;
    // The link is one quoted argument, so nothing in it can become another option.
    const std::wstring command = L"\"" + std::wstring(exe) + L"\" \"%1\"";
    const std::wstring base = L"Software\\Classes\\nivaro";
    if (readDefault(HKEY_CURRENT_USER, base + L"\\shell\\open\\command") == command)
        return;
    writeValue(base, nullptr, L"URL:Nivaro");
    writeValue(base, L"URL Protocol", L"");
    // This is the value compared above, so a run that ends before this line writes all three again
    // next time.
    writeValue(base + L"\\shell\\open\\command", nullptr, command);
}

} // namespace nivaro::host
