#include "known_folders.h"

#include <knownfolders.h>
#include <shlobj.h>

namespace nivaro::win {

namespace {
FolderPath knownFolder(REFKNOWNFOLDERID id) {
    wchar_t* raw = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &raw);
    FolderPath out;
    if (SUCCEEDED(result) && raw)
        out.path = raw;
    else
        out.error = FAILED(result) ? result : E_FAIL;
    // The shell allocates the text even on some failures; it is ours to free either way.
    CoTaskMemFree(raw);
    return out;
}
} // namespace

FolderPath downloadsFolder() {
    return knownFolder(FOLDERID_Downloads);
}

FolderPath documentsFolder() {
    return knownFolder(FOLDERID_Documents);
}

} // namespace nivaro::win
