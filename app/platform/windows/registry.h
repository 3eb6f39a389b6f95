#pragma once
// Registry access for the Windows-only code. Plain C++ over Win32 (no Qt), like everything in this
// folder, so that the cross-compiled test builds and runs it.

#include <windows.h>

#include <optional>
#include <string>

namespace nivaro::win {

// A REG_SZ value of any length; absent when the key or the value is missing or of another type.
// `view` may add KEY_WOW64_64KEY so that a 32-bit build reads the machine's own values.
std::optional<std::wstring> readString(HKEY root, const std::wstring& path, const wchar_t* name,
                                       REGSAM view = 0);
// A REG_DWORD value; absent when missing or of another type.
std::optional<DWORD> readDword(HKEY root, const std::wstring& path, const wchar_t* name, REGSAM view = 0);

// Create the key when missing and write the value; `name` nullptr is the key's default value.
bool writeString(HKEY root, const std::wstring& path, const wchar_t* name, const std::wstring& value,
                 REGSAM view = 0);
bool writeDword(HKEY root, const std::wstring& path, const wchar_t* name, DWORD value, REGSAM view = 0);

// Remove one value; true when it is gone afterwards (also when it never existed).
bool deleteValue(HKEY root, const std::wstring& path, const wchar_t* name, REGSAM view = 0);
// Remove the key with its values and subkeys; true when it is gone afterwards.
bool deleteTree(HKEY root, const std::wstring& path);
bool keyExists(HKEY root, const std::wstring& path, REGSAM view = 0);

// The system's text for a Win32 error code, for messages.
std::wstring errorText(DWORD code);

} // namespace nivaro::win
