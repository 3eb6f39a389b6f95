#!/usr/bin/env bash
# Builds the Windows-only sources with the mingw-w64 cross compiler (warnings are errors) and runs
# their test program under Wine in a prefix inside the build tree.
# Usage: run_win32_test.sh SOURCE_DIR BUILD_DIR [VERSION BUILD_NUMBER]
# Exit codes: 0 passed, 77 skipped (no cross compiler, or Wine cannot run here), other failed.
# NIVARO_MINGW_CXX and NIVARO_WINE name a compiler or a Wine elsewhere than the usual places.
set -uo pipefail
source_dir=$1
build_dir=$2
version=${3:-}
build_number=${4:-}

skip() {
  echo "SKIPPED: $*"
  exit 77
}

cxx=${NIVARO_MINGW_CXX:-$(command -v x86_64-w64-mingw32-g++-posix || command -v x86_64-w64-mingw32-g++)}
[ -n "$cxx" ] && [ -x "$cxx" ] ||
  skip "no mingw-w64 cross compiler (x86_64-w64-mingw32-g++); scripts/bootstrap installs it"
wine=${NIVARO_WINE:-$(command -v wine64 || { [ -x /usr/lib/wine/wine64 ] && echo /usr/lib/wine/wine64; } || command -v wine)}
[ -n "$wine" ] && [ -x "$wine" ] || skip "no 64-bit Wine (wine64); scripts/bootstrap installs it"

# A compiler that cannot build is a failure, not a skip: the sources are what is under test.
cross="$build_dir/cross"
settings="$cxx $version $build_number"
if [ ! -f "$cross/build.ninja" ] || [ "$(cat "$cross/settings" 2>/dev/null)" != "$settings" ]; then
  cmake -S "$source_dir/tests/windows/cross" -B "$cross" -G Ninja -DCMAKE_SYSTEM_NAME=Windows \
    -DCMAKE_SYSTEM_PROCESSOR=x86_64 -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_RC_COMPILER="${cxx%-g++*}-windres" \
    -DCMAKE_BUILD_TYPE=Debug -DNIVARO_VERSION="$version" -DNIVARO_BUILD_NUMBER="$build_number" >/dev/null || exit 1
  echo "$settings" >"$cross/settings"
fi
cmake --build "$cross" || exit 1

source "$source_dir/tests/windows/wine_env.sh"
prepare_wine
output="$build_dir/tst_win32.out"
timeout 120 "$wine" "$cross/tst_win32.exe" >"$output" 2>&1
status=$?
cat "$output"
# The program's first line proves that Wine ran it; without it Wine itself failed here, and a
# program that started and then failed or crashed is a failure.
if [ $status -ne 0 ] && ! grep -q '^tst_win32 started' "$output"; then
  skip "Wine could not run the test program (exit code $status)"
fi
# The prefix's server would otherwise linger a few seconds after the last program.
wait_for_server
exit $status
