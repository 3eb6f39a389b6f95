#include "console.h"

#include <windows.h>

#include <cstdio>
#include <iostream>

namespace nivaro::win {

namespace {
// A graphical program's standard handles are unset unless its starter redirected them.
bool redirected(DWORD handle) {
    const HANDLE h = GetStdHandle(handle);
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN &&
           GetFileType(h) != FILE_TYPE_CHAR;
}

void reopenOnConsole() {
    FILE* unused = nullptr;
    if (!redirected(STD_OUTPUT_HANDLE))
        freopen_s(&unused, "CONOUT$", "w", stdout);
    if (!redirected(STD_ERROR_HANDLE))
        freopen_s(&unused, "CONOUT$", "w", stderr);
    // The C++ streams follow the reopened C streams.
    std::ios::sync_with_stdio();
}
} // namespace

ConsoleAttachment attachParentConsole() {
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        reopenOnConsole();
        return ConsoleAttachment::Parent;
    }
    if (IsDebuggerPresent() && AllocConsole()) {
        reopenOnConsole();
        return ConsoleAttachment::Created;
    }
    return ConsoleAttachment::None;
}

} // namespace nivaro::win
