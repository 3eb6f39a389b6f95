#pragma once

#include <QString>

namespace nivaro {

// Whether an address typed in by hand may receive the student's token: https to any host, plain
// http only to this machine (127.0.0.0/8, ::1, localhost), and no user name or password in it.
bool isAllowedBaseUrl(const QString& address);

} // namespace nivaro
