/*
 * Wraps the Win32 registry calls so that callers get optionals and booleans instead of status
 * codes and open handles. Access to a value opens its key anew with just the right it needs, works
 * through a handle owned by a local object and closes it on return, so nothing is kept between
 * calls. Reads fold a missing key, a missing value and a wrong type into one absent result, and
 * removals count something already missing as success.
 */
#include "registry.h"

namespace nivaro::win {

namespace {
// Closes the key however the function leaves.
class Key {
public:
    Key() = default;
    // A copy would close the same handle a second time.
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key() {
        if (m_key)
            RegCloseKey(m_key);
    }
    // Meant for one open or create call per object: a second handle stored here would replace the
    // first without closing it.
    HKEY* out() { return &m_key; }
    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

bool openForReading(Key& key, HKEY root, const std::wstring& path, REGSAM view) {
    return RegOpenKeyExW(root, path.c_str(), 0, KEY_QUERY_VALUE | view, key.out()) == ERROR_SUCCESS;
}

// Opens the key when it exists and otherwise creates it together with any missing parents;
// non-volatile keys survive a restart.
bool openForWriting(Key& key, HKEY root, const std::wstring& path, REGSAM view) {
    return RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE | view,
                           nullptr, key.out(), nullptr) == ERROR_SUCCESS;
}
} // namespace

std::optional<std::wstring> readString(HKEY root, const std::wstring& path, const wchar_t* name,
                                       REGSAM view) {
    Key key;
    if (!openForReading(key, root, path, view))
        return std::nullopt;
    // Ask for the size first; another writer may grow the value in between, so try again then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD bytes = 0;
        LSTATUS status = RegGetValueW(key.get(), nullptr, name, RRF_RT_REG_SZ, nullptr, nullptr, &bytes);
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        // The size arrives in bytes and the string counts characters, with one spare. If 8 bytes
        // are reported for "abc" and its zero, the buffer gets 5 characters; the read then sets
        // size to 8, which leaves 4 characters, and the loop below strips the zero.
        std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD size = DWORD(value.size() * sizeof(wchar_t)); // in bytes, as the API counts
        status = RegGetValueW(key.get(), nullptr, name, RRF_RT_REG_SZ, nullptr, value.data(), &size);
        if (status == ERROR_MORE_DATA)
            continue;
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        value.resize(size / sizeof(wchar_t));
        while (!value.empty() && value.back() == L'\0')
            value.pop_back();
        return value;
    }
    // The value outgrew the buffer on all three attempts.
    return std::nullopt;
}

std::optional<DWORD> readDword(HKEY root, const std::wstring& path, const wchar_t* name, REGSAM view) {
    Key key;
    if (!openForReading(key, root, path, view))
        return std::nullopt;
    DWORD value = 0;
    DWORD size = sizeof(value);
    // The type filter makes a value of another type fail here, so four bytes always suffice.
    if (RegGetValueW(key.get(), nullptr, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

bool writeString(HKEY root, const std::wstring& path, const wchar_t* name, const std::wstring& value,
                 REGSAM view) {
    Key key;
    if (!openForWriting(key, root, path, view))
        return false;
    // The size is in bytes and counts the terminating zero.
    const DWORD bytes = DWORD((value.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes) ==
           ERROR_SUCCESS;
}

bool writeDword(HKEY root, const std::wstring& path, const wchar_t* name, DWORD value, REGSAM view) {
    Key key;
    if (!openForWriting(key, root, path, view))
        return false;
    return RegSetValueExW(key.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof(value)) == ERROR_SUCCESS;
}

bool deleteValue(HKEY root, const std::wstring& path, const wchar_t* name, REGSAM view) {
    Key key;
    // A key that will not open for writing is fine only if it is not there at all; if it can still
    // be opened for reading, the value may remain and the answer is false.
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_SET_VALUE | view, key.out()) != ERROR_SUCCESS)
        return !keyExists(root, path, view);
    const LSTATUS status = RegDeleteValueW(key.get(), name);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool deleteTree(HKEY root, const std::wstring& path) {
    const LSTATUS status = RegDeleteTreeW(root, path.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool keyExists(HKEY root, const std::wstring& path, REGSAM view) {
    Key key;
    return openForReading(key, root, path, view);
}

std::wstring errorText(DWORD code) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer to its own buffer in text, hence the cast,
    // and that buffer must go back through LocalFree. IGNORE_INSERTS leaves placeholders such as
    // %1 alone, since no arguments are passed for them.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring out = length ? std::wstring(text, length) : L"error " + std::to_wstring(code);
    if (text)
        LocalFree(text);
    // System messages end in a line break, which would split the message they are put into.
    while (!out.empty() && (out.back() == L'\n' || out.back() == L'\r' || out.back() == L' '))
        out.pop_back();
    return out;
}

} // namespace nivaro::win
