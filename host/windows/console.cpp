#include "console.h"

#include <windows.h>

#include <cstdio>
#include <iostream>

namespace nivaro::host {

namespace {
void redirectStandardStreams() {
    FILE* unused = nullptr;
    freopen_s(&unused, "CONOUT$", "w", stdout);
    freopen_s(&unused, "CONOUT$", "w", stderr);
    // Resynchronise the C++ streams with the reopened C streams.
    std::ios::sync_with_stdio();
}
} // namespace

void attachParentConsole() {
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        redirectStandardStreams();
        return;
    }
    if (IsDebuggerPresent() && AllocConsole())
        redirectStandardStreams();
}

} // namespace nivaro::host
