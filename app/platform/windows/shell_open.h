#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace nivaro::win {

// Whether Windows names an application for links of `scheme` ("tel", "sms", "nivaro").
bool hasSchemeHandler(const std::wstring& scheme);

// Hands a web address or a local file path to the application Windows associates with it.
bool shellOpen(const std::wstring& target);

// The open-file dialog's filter: a description and the patterns, each ending in a zero, and a final
// zero ("Files (*.pdf;*.png)\0*.pdf;*.png\0\0").
std::wstring openFileFilter(const std::vector<std::wstring>& extensions);

// The open-file dialog for one existing file of the given extensions (without dots); absent when
// the user cancels.
std::optional<std::wstring> pickSingleFile(HWND owner, const std::vector<std::wstring>& extensions);

} // namespace nivaro::win
