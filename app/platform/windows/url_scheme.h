#pragma once

#include <string>

namespace nivaro::win {

// Where the current user's handler of nivaro:// links lives (under HKEY_CURRENT_USER); a per-user
// registration needs no administrator and goes away with the user's uninstall.
inline constexpr wchar_t urlSchemeKey[] = L"Software\\Classes\\nivaro";

// The command Windows runs for a link: the executable quoted and the link as one quoted argument,
// so that nothing in the link can become another option.
std::wstring urlSchemeCommand(const std::wstring& executable);

enum class SchemeRegistration { Unchanged, Written, Failed };

// Makes `executable` the handler of nivaro:// links for the current user. Writes only when the
// registration is missing or differs, so it is cheap to call at every start.
SchemeRegistration registerUrlScheme(const std::wstring& executable);
// The registered command; empty when there is none.
std::wstring registeredUrlSchemeCommand();
// Removes the registration; true when none is left (also when there was none).
bool unregisterUrlScheme();

// The full path of the running executable, however long.
std::wstring currentExecutablePath();

} // namespace nivaro::win
