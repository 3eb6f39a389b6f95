/*
 * Gets the machine identifier through the registry reader and the account name from Windows, with
 * an empty string standing for failure in both.
 */
#include "device_identity.h"

#include "registry.h"

#include <windows.h>

namespace nivaro::win {

std::wstring machineId() {
    return readString(HKEY_LOCAL_MACHINE, sqmClientKey, L"MachineId", KEY_WOW64_64KEY)
        .value_or(std::wstring());
}

std::wstring accountName() {
    std::wstring name(257, L'\0'); // UNLEN + 1
    for (int attempt = 0; attempt < 2; ++attempt) {
        DWORD size = DWORD(name.size()); // in characters, with the terminating zero
        if (GetUserNameW(name.data(), &size)) {
            name.resize(size > 0 ? size - 1 : 0);
            return name;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return {};
        // The failed call left the needed length in size, terminating zero included, so the second
        // attempt has room.
        name.resize(size);
    }
    return {};
}

} // namespace nivaro::win
