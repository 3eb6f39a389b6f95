#!/usr/bin/env bash
# Builds the Windows installer from the client's packaging settings (host/windows/packaging.cmake)
# around a stand-in nivaro.exe, installs it under Wine as a student would (no administrator), checks
# the files, the Start-menu entry and the nivaro:// registration, then uninstalls it and checks
# that all of it is gone.
# Usage: run_installer_test.sh SOURCE_DIR BUILD_DIR
# Exit codes: 0 passed, 77 skipped (no cross compiler, makensis or Wine), other failed.
set -uo pipefail
source_dir=$1
build_dir=$2

skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAIL: $*"
  exit 1
}

cxx=$(command -v x86_64-w64-mingw32-g++-posix || command -v x86_64-w64-mingw32-g++)
[ -n "$cxx" ] || skip "no mingw-w64 cross compiler; scripts/bootstrap installs it"
command -v makensis >/dev/null || skip "no makensis (Debian package nsis); scripts/bootstrap installs it"
wine=$(command -v wine64 || { [ -x /usr/lib/wine/wine64 ] && echo /usr/lib/wine/wine64; } || command -v wine)
[ -n "$wine" ] || skip "no 64-bit Wine (wine64); scripts/bootstrap installs it"

work="$build_dir/installer"
rm -rf "$work"
cmake -S "$source_dir/tests/windows/installer" -B "$work" -G Ninja -DCMAKE_SYSTEM_NAME=Windows \
  -DCMAKE_SYSTEM_PROCESSOR=x86_64 -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
cmake --build "$work" >/dev/null || exit 1
(cd "$work" && cpack -G NSIS >cpack.log 2>&1) || { cat "$work/cpack.log"; fail "cpack did not build the installer"; }
setup=$(find "$work" -maxdepth 1 -name 'Nivaro-*-setup.exe' | head -1)
[ -n "$setup" ] || fail "no installer made"
echo "installer: $(basename "$setup"), $(du -h "$setup" | cut -f1)"

source "$source_dir/tests/windows/wine_env.sh"
prepare_wine
reg_command() { "$wine" reg query 'HKCU\Software\Classes\nivaro\shell\open\command' /ve 2>/dev/null | tr -d '\r'; }
programs=$("$wine" cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
installed_win="$programs\\Programs\\Nivaro"
installed=$("$wine" winepath -u "$installed_win" 2>/dev/null | tr -d '\r')
[ -n "$installed" ] || fail "cannot find the user's programs folder in Wine"
# Leftovers of an earlier run in this prefix.
"$wine" reg delete 'HKCU\Software\Classes\nivaro' /f >/dev/null 2>&1
rm -rf "$installed"

timeout 120 "$wine" "$setup" /S >"$work/install.log" 2>&1 || fail "the installer failed ($?)"
wait_for_server
[ -f "$installed/nivaro.exe" ] || fail "nivaro.exe is not in $installed_win"
[ -f "$installed/Uninstall.exe" ] || fail "no uninstaller in $installed_win"
appdata=$("$wine" winepath -u "$("$wine" cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')" 2>/dev/null | tr -d '\r')
shortcut="$appdata/Microsoft/Windows/Start Menu/Programs/Nivaro.lnk"
[ -f "$shortcut" ] || fail "no Start-menu entry in the user's own menu"
"$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Nivaro' /v UninstallString >/dev/null 2>&1 ||
  fail "no entry in the user's installed programs"
command=$(reg_command)
echo "registered: $(echo "$command" | grep REG_SZ | sed 's/^ *//')"
echo "$command" | grep -qF "\"$installed_win\\nivaro.exe\" \"%1\"" ||
  fail "nivaro:// does not start the installed client with the link as one argument"
"$wine" reg query 'HKCU\Software\Classes\nivaro' /v 'URL Protocol' >/dev/null 2>&1 || fail "nivaro:// is not a URL protocol"

timeout 120 "$wine" "$installed/Uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller failed ($?)"
# The uninstaller copies itself elsewhere and returns at once; wait for it to finish.
for _ in $(seq 1 60); do [ -e "$installed/nivaro.exe" ] || break; sleep 1; done
wait_for_server
[ ! -e "$installed/nivaro.exe" ] || fail "the uninstaller left nivaro.exe"
[ -z "$(reg_command | grep REG_SZ)" ] || fail "the uninstaller left the nivaro:// registration"
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu entry"
echo "installed, registered, uninstalled"
