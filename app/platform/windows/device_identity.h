#pragma once

#include <string>

namespace nivaro::win {

// Where Windows keeps the machine's identifier (under HKEY_LOCAL_MACHINE, value "MachineId").
inline constexpr wchar_t sqmClientKey[] = L"SOFTWARE\\Microsoft\\SQMClient";

// The machine's identifier as Windows reports it; empty when missing. Read from the 64-bit view
// so that every build of the client reads the same value.
std::wstring machineId();
// The name of the signed-in Windows account; empty when Windows cannot tell.
std::wstring accountName();

} // namespace nivaro::win
