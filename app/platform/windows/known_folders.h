#pragma once

#include <windows.h>

#include <string>

namespace nivaro::win {

struct FolderPath {
    std::wstring path; // empty on failure
    HRESULT error = S_OK;
};

// The current user's Downloads folder wherever the user moved it, created with any missing parents
// when it does not exist.
FolderPath downloadsFolder();
// The current user's Documents folder, created likewise.
FolderPath documentsFolder();

} // namespace nivaro::win
