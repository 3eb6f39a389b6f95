// The Windows-only code of the platform layer, run under Wine (or on Windows) against the real
// registry, shell and power APIs of a throw-away prefix. Exit code 0 when every check holds.
#include "console.h"
#include "device_identity.h"
#include "display_awake.h"
#include "known_folders.h"
#include "registry.h"
#include "shell_open.h"
#include "system_theme.h"
#include "url_scheme.h"

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using namespace nivaro::win;

namespace {

// Runs the Windows helpers against the live system and counts the results in two shared counters,
// from which main makes the summary and the exit code. A failed check is printed and the run goes
// on, so one run shows every failure, but a test whose later steps depend on a result must guard
// them itself, as versionResource does. The registry tests change real values: lightTheme and
// deviceIdentity put back what they found, while urlScheme ends with the link scheme unregistered.
int failures = 0;
int checks = 0;

// The first conversion only asks for the byte count, and the second fills a string of that size.
// The length is passed explicitly, so embedded zeros are kept and no terminator is counted; six
// Persian letters give 12 bytes. Empty text returns early because the API treats a length of 0 as
// an error.
std::string utf8(const std::wstring& text) {
    if (text.empty())
        return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

void check(bool ok, const char* what) {
    ++checks;
    if (!ok) {
        ++failures;
        std::printf("FAIL: %s\n", what);
    }
}

// Long values are shown by their start only.
std::string shown(const std::wstring& text) {
    // The cut is made on UTF-16 units before the conversion, so it cannot split a UTF-8 sequence.
    return text.size() > 60 ? utf8(text.substr(0, 60)) + "..." : utf8(text);
}

// The lengths are printed because the text alone can mislead: long values are shortened, and %s
// stops at the first embedded zero, so two different dialog filters could look the same.
void checkEqual(const std::wstring& actual, const std::wstring& expected, const char* what) {
    ++checks;
    if (actual != expected) {
        ++failures;
        std::printf("FAIL: %s\n  actual:   [%s] (%zu characters)\n  expected: [%s] (%zu characters)\n", what,
                    shown(actual).c_str(), actual.size(), shown(expected).c_str(), expected.size());
    }
}

// A literal with embedded zeros, all of it.
template <size_t N> std::wstring withZeros(const wchar_t (&text)[N]) {
    // N includes the terminator that the compiler adds, so N - 1 keeps exactly the zeros written
    // in the literal. L"a\0\0" has N = 4 and gives three characters; building from the bare
    // pointer would stop after the letter.
    return std::wstring(text, N - 1);
}

bool isDirectory(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // The error value has all bits set, so without the first comparison a missing path would pass
    // as a directory.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Registering, reading back, re-registering and removing the per-user link handler. The path has
// spaces and Persian letters: the command must survive the UTF-16 round trip whole.
void urlScheme() {
    const std::wstring installed = L"C:\\Program Files\\\u0646\u06CC\u0648\u0627\u0631\u0648\\nivaro.exe";
    const std::wstring moved = L"D:\\Apps\\Nivaro\\nivaro.exe";
    // The Written result expected below depends on starting with nothing registered.
    check(unregisterUrlScheme(), "a clean start removes any earlier registration");
    checkEqual(registeredUrlSchemeCommand(), L"", "no command before registering");

    check(registerUrlScheme(installed) == SchemeRegistration::Written, "the first registration writes");
    checkEqual(registeredUrlSchemeCommand(), urlSchemeCommand(installed), "the command reads back whole");
    // Compares with a literal, since the check before it uses urlSchemeCommand on the expected
    // side and would miss a mistake in its format. Without the quotes, the space in "Program
    // Files" would split the path.
    checkEqual(urlSchemeCommand(installed),
               L"\"C:\\Program Files\\\u0646\u06CC\u0648\u0627\u0631\u0648\\nivaro.exe\" \"%1\"",
               "the executable and the link are each one quoted argument");
    // A null name reads the key's default value. The "<missing>" fallback separates an absent
    // value from an empty one, which matters for the marker checked next, whose correct content is
    // empty.
    checkEqual(readString(HKEY_CURRENT_USER, urlSchemeKey, nullptr).value_or(L"<missing>"), L"URL:Nivaro",
               "the scheme's description");
    checkEqual(readString(HKEY_CURRENT_USER, urlSchemeKey, L"URL Protocol").value_or(L"<missing>"), L"",
               "the empty \"URL Protocol\" value marks it as a link scheme");
    check(hasSchemeHandler(L"nivaro"), "Windows now names a handler for nivaro:");

    check(registerUrlScheme(installed) == SchemeRegistration::Unchanged,
          "the same registration is not rewritten");
    check(registerUrlScheme(moved) == SchemeRegistration::Written, "a moved executable is written again");
    checkEqual(registeredUrlSchemeCommand(), urlSchemeCommand(moved), "the moved executable is registered");

    // A registration missing its marker is repaired, not taken as unchanged.
    check(deleteValue(HKEY_CURRENT_USER, urlSchemeKey, L"URL Protocol"), "the marker can be removed");
    // The command still matches the moved executable, so comparing commands alone would wrongly
    // give Unchanged here.
    check(registerUrlScheme(moved) == SchemeRegistration::Written, "a partial registration is completed");
    check(readString(HKEY_CURRENT_USER, urlSchemeKey, L"URL Protocol").has_value(), "the marker is back");

    check(unregisterUrlScheme(), "unregistering succeeds");
    check(!keyExists(HKEY_CURRENT_USER, urlSchemeKey), "no key is left behind");
    checkEqual(registeredUrlSchemeCommand(), L"", "no command after unregistering");
    check(!hasSchemeHandler(L"nivaro"), "no handler after unregistering");
    // Shows that the lookup can still succeed, so the negative answer just before comes from the
    // removal and not from a lookup that fails for everything.
    check(hasSchemeHandler(L"http"), "web addresses have a handler");
    check(!hasSchemeHandler(L"nivaro\\shell") && !hasSchemeHandler(L"") && !hasSchemeHandler(L"1tel"),
          "a malformed scheme is never looked up");
    check(unregisterUrlScheme(), "unregistering twice is harmless");
}

// Long values need the size asked first; a fixed buffer would cut them off or fail.
void longValues() {
    const std::wstring path = L"Software\\NivaroTest";
    // 5000 UTF-16 units take 10'000 bytes, or 10'002 with the terminator.
    const std::wstring longText(5000, L'\u06A9');
    check(writeString(HKEY_CURRENT_USER, path, L"Long", longText), "a long value is written");
    checkEqual(readString(HKEY_CURRENT_USER, path, L"Long").value_or(L"<missing>"), longText,
               "a long value reads back whole");
    check(writeDword(HKEY_CURRENT_USER, path, L"Number", 7), "a number is written");
    // Both values exist at this point, so an empty result can only come from the type being
    // refused.
    check(!readString(HKEY_CURRENT_USER, path, L"Number").has_value(), "a number is not read as text");
    check(!readDword(HKEY_CURRENT_USER, path, L"Long").has_value(), "text is not read as a number");
    check(deleteTree(HKEY_CURRENT_USER, path), "the test key is removed");
}

// The light/dark choice: missing, dark, light, and a value of the wrong type.
void lightTheme() {
    const std::wstring key = personalizeKey;
    // Kept so that the choice found here can be put back at the end. Failed checks do not leave
    // the function, so the restoring step is still reached.
    const std::optional<DWORD> saved = readDword(HKEY_CURRENT_USER, key, L"AppsUseLightTheme");

    check(deleteValue(HKEY_CURRENT_USER, key, L"AppsUseLightTheme"), "the choice can be removed");
    check(!appsUseLightTheme().has_value(), "no choice: nothing to follow");

    struct Case {
        DWORD stored;
        bool light;
        const char* what;
    };
    // The value 2 tells "non-zero" apart from "equal to 1". Each round overwrites the value of the
    // one before.
    for (const Case& c :
         {Case{0, false, "0 is dark"}, Case{1, true, "1 is light"}, Case{2, true, "non-zero is light"}}) {
        check(writeDword(HKEY_CURRENT_USER, key, L"AppsUseLightTheme", c.stored), "the choice is written");
        const std::optional<bool> read = appsUseLightTheme();
        check(read.has_value() && *read == c.light, c.what);
    }
    // This replaces the number under the same name with a string. A reader that parsed the text
    // would answer dark; the expected answer is no choice at all.
    check(writeString(HKEY_CURRENT_USER, key, L"AppsUseLightTheme", L"0"), "a text choice is written");
    check(!appsUseLightTheme().has_value(), "a choice stored as text is not followed");
    check(isThemeChangeMessage(WM_SETTINGCHANGE) && isThemeChangeMessage(WM_DWMCOLORIZATIONCOLORCHANGED) &&
              !isThemeChangeMessage(WM_SIZE),
          "the theme is read again after setting and colour changes only");

    // If there was no choice before, the value is deleted, so the text written above does not stay
    // behind.
    if (saved)
        writeDword(HKEY_CURRENT_USER, key, L"AppsUseLightTheme", *saved);
    else
        deleteValue(HKEY_CURRENT_USER, key, L"AppsUseLightTheme");
}

// The Downloads folder resolves to an absolute path of an existing folder.
void downloads() {
    const FolderPath first = downloadsFolder();
    check(SUCCEEDED(first.error) && !first.path.empty(), "the Downloads folder resolves");
    // The size is tested first, so the two indexed characters exist. "C:\" has exactly three
    // characters, so a bare drive root does not pass, and neither does a network path.
    check(first.path.size() > 3 && first.path[1] == L':' && first.path[2] == L'\\', "it is an absolute path");
    check(isDirectory(first.path), "it exists");
    const FolderPath documents = documentsFolder();
    check(SUCCEEDED(documents.error) && isDirectory(documents.path), "the Documents folder resolves");
    // Catches both functions resolving to one and the same folder.
    check(documents.path != first.path, "Documents and Downloads are different folders");
}

// The machine identifier from the local machine's registry, and the account name.
void deviceIdentity() {
    // The flag selects the 64-bit view of the registry, which a 32-bit build would not otherwise
    // see under this hive. Saving, writing and restoring must all use it, or they would touch
    // different values. Writing here needs administrator rights on Windows.
    const std::optional<std::wstring> saved =
        readString(HKEY_LOCAL_MACHINE, sqmClientKey, L"MachineId", KEY_WOW64_64KEY);
    const std::wstring id = L"{1B6D9F0E-2C4A-4E8B-9F3D-5A7C1E2B4D60}";

    check(deleteValue(HKEY_LOCAL_MACHINE, sqmClientKey, L"MachineId", KEY_WOW64_64KEY),
          "the identifier can be removed");
    checkEqual(machineId(), L"", "a missing identifier is empty");
    check(writeString(HKEY_LOCAL_MACHINE, sqmClientKey, L"MachineId", id, KEY_WOW64_64KEY),
          "the identifier is written");
    checkEqual(machineId(), id, "the identifier is read back");

    // Without this the machine would keep the test's identifier, or lose its own.
    if (saved)
        writeString(HKEY_LOCAL_MACHINE, sqmClientKey, L"MachineId", *saved, KEY_WOW64_64KEY);
    else
        deleteValue(HKEY_LOCAL_MACHINE, sqmClientKey, L"MachineId", KEY_WOW64_64KEY);

    const std::wstring account = accountName();
    check(!account.empty(), "the account has a name");
    wchar_t fromEnvironment[512] = {};
    // The comparison is skipped when the variable is not set, so the total number of checks can
    // differ between environments.
    if (GetEnvironmentVariableW(L"USERNAME", fromEnvironment, 512) > 0)
        checkEqual(account, fromEnvironment, "the account name is the signed-in user's");
}

// The display request lasts until cleared: each call reports the state the thread asked for before.
void displayAwake() {
    // Windows keeps this state per thread, so all three calls below have to be made on the same
    // one.
    constexpr EXECUTION_STATE awake = ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED;
    check(setDisplayAwake(true).has_value(), "the display request is accepted");
    const std::optional<EXECUTION_STATE> held = setDisplayAwake(false);
    // The mask allows further flags beside the three asked for; the last check is an exact
    // comparison, so there no other flag may remain.
    check(held.has_value() && (*held & awake) == awake, "the request held, continuous, until cleared");
    const std::optional<EXECUTION_STATE> cleared = setDisplayAwake(false);
    check(cleared.has_value() && *cleared == ES_CONTINUOUS, "clearing left no display or system request");
}

// The file dialog expects pairs of zero-terminated strings, a label and then its patterns, with
// one more zero closing the list. The closing zeros are part of the compared text, so a result
// without them fails.
void fileFilter() {
    checkEqual(openFileFilter({L"pdf", L"png"}), withZeros(L"Files (*.pdf;*.png)\0*.pdf;*.png\0\0"),
               "the dialog's filter with its zeros");
    checkEqual(openFileFilter({L"zip"}), withZeros(L"Files (*.zip)\0*.zip\0\0"), "a single extension");
}

// Paths longer than the classic limit are read whole.
void executablePath() {
    const std::wstring path = currentExecutablePath();
    // The size test comes first because on a shorter path the unsigned subtraction would wrap
    // around.
    check(path.size() > 4 && path.compare(path.size() - 4, 4, L".exe") == 0,
          "the running executable is found");
}

#ifdef NIVARO_VERSION_MAJOR
// The version resource built from the executable's template: the numbers that the update check
// compares with the published version, and the product's name.
void versionResource() {
    const std::wstring exe = currentExecutablePath();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
    check(size > 0, "the executable has a version resource");
    // A size of 0 means there is no resource to load, and everything below reads from that block.
    if (size == 0)
        return;
    std::vector<BYTE> data(size);
    check(GetFileVersionInfoW(exe.c_str(), 0, size, data.data()), "the version resource is read");
    // VerQueryValueW sets this to a place inside data, so it is valid only while data lives and is
    // not freed separately.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    check(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed &&
              length >= sizeof(VS_FIXEDFILEINFO),
          "the fixed version numbers are there");
    if (fixed) {
        // Four 16-bit numbers are packed into two 32-bit words. Version 1.2.3 with build 45 is
        // 0x00010002 and 0x0003002D, so no part can exceed 65535.
        check(HIWORD(fixed->dwFileVersionMS) == NIVARO_VERSION_MAJOR &&
                  LOWORD(fixed->dwFileVersionMS) == NIVARO_VERSION_MINOR &&
                  HIWORD(fixed->dwFileVersionLS) == NIVARO_VERSION_PATCH &&
                  LOWORD(fixed->dwFileVersionLS) == NIVARO_BUILD_NUMBER,
              "the file version is the release's, with the build number last");
        check(fixed->dwProductVersionMS == fixed->dwFileVersionMS &&
                  fixed->dwProductVersionLS == fixed->dwFileVersionLS,
              "the product version is the file version");
    }
    // Looks up one string in a fixed language block, so the resource template must keep that block
    // name. The count returned may include the terminator; wcsnlen ends the copy at the first zero
    // and never reads past the count.
    const auto text = [&data](const wchar_t* name) {
        wchar_t* value = nullptr;
        UINT characters = 0;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
        if (!VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &characters) ||
            !value)
            return std::wstring(L"<missing>");
        return std::wstring(value, wcsnlen(value, characters));
    };
    // Qt's window code gives every window the icon of this name: the taskbar and Alt-Tab show it.
    check(FindResourceW(nullptr, L"IDI_ICON1", MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */) != nullptr,
          "the executable's icon is named IDI_ICON1");
    checkEqual(text(L"ProductName"), L"Nivaro", "the product's name");
    checkEqual(text(L"FileDescription"), L"Nivaro", "the file's description");
    // The build number follows a plus sign here, as in 1.2.3+45, whereas in the numeric version it
    // is the fourth number.
    checkEqual(text(L"ProductVersion"),
               std::to_wstring(NIVARO_VERSION_MAJOR) + L"." + std::to_wstring(NIVARO_VERSION_MINOR) + L"." +
                   std::to_wstring(NIVARO_VERSION_PATCH) + L"+" + std::to_wstring(NIVARO_BUILD_NUMBER),
               "the version text");
}
#endif

} // namespace

int main() {
    // The runner tells a program that ran from a Wine that could not start by this line.
    std::printf("tst_win32 started\n");
    // Redirected output is buffered, so without the flush a crash in a later test could lose the
    // line the runner looks for.
    std::fflush(stdout);
    urlScheme();
    longValues();
    lightTheme();
    downloads();
    deviceIdentity();
    displayAwake();
    fileFilter();
    executablePath();
#ifdef NIVARO_VERSION_MAJOR
    versionResource();
#else
    std::printf("note: built without the version settings; the version resource is not checked\n");
#endif
    std::printf("%d of %d checks passed\n", checks - failures, checks);
    // The number of failures is reduced to 0 or 1, so the exit code says only whether any check
    // failed; the count is in the line above.
    return failures == 0 ? 0 : 1;
}
