#pragma once

namespace nivaro::host {
// Makes this executable the handler of nivaro:// links for the current user (HKCU\Software\
// Classes\nivaro). Writes only when the registered command differs, so it is cheap to call at
// every start.
void registerUrlScheme();
} // namespace nivaro::host
