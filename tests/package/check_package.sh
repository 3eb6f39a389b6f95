#!/usr/bin/env bash
# Packages the tree that was built, checks the package with lintian, unpacks it into a temporary
# root and starts the unpacked client against the demo service: its first screen must be the one the
# build tree's client shows (the sign-in screen), and it must load no library from a folder it did
# not choose. Usage: check_package.sh SOURCE_DIR BUILD_DIR IMAGE_MATCH
set -euo pipefail
src=$1
build=$2
image_match=$3

work=$(mktemp -d)
service_pid=""
cleanup() {
  if [ -n "$service_pid" ]; then kill "$service_pid" 2>/dev/null || true; wait "$service_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== package"
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(find "$work/out" -maxdepth 1 -name 'nivaro_*.deb' | head -1)
[ -n "$deb" ] || { echo "FAIL: no package made"; cat "$work/cpack.log"; exit 1; }
echo "$(basename "$deb"): $(du -h "$deb" | cut -f1)"
dpkg-deb --info "$deb" | sed -n 's/^ \(Depends\|Version\|Installed-Size\):/\1:/p'

echo "== lintian"
if command -v lintian >/dev/null; then
  # Errors fail the check; warnings are shown.
  lintian --fail-on error --tag-display-limit 0 "$deb" || { echo "FAIL: lintian reports errors"; exit 1; }
else
  echo "FAIL: lintian is not installed (scripts/bootstrap installs it)"
  exit 1
fi

echo "== contents"
root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/nivaro usr/share/applications/nivaro.desktop usr/share/icons/hicolor/scalable/apps/nivaro.svg \
         usr/share/doc/nivaro/copyright usr/share/doc/nivaro/changelog.Debian.gz; do
  [ -e "$root/$f" ] || { echo "FAIL: $f is not in the package"; exit 1; }
done
grep -q '^Exec="/usr/bin/nivaro" %u$' "$root/usr/share/applications/nivaro.desktop" ||
  { echo "FAIL: the desktop entry does not start /usr/bin/nivaro"; exit 1; }
grep -q 'x-scheme-handler/nivaro' "$root/usr/share/applications/nivaro.desktop" ||
  { echo "FAIL: the desktop entry does not handle nivaro://"; exit 1; }
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -q postinst || { echo "FAIL: no postinst"; exit 1; }
"$src/tests/package/check_runpath.sh" "$root/usr/bin/nivaro" "$root/usr/bin"

echo "== the unpacked client on the demo service"
portfile="$work/port"
"$build/tools/devservice/nivaro-devservice" --port 0 --port-file "$portfile" >"$work/service.log" 2>&1 &
service_pid=$!
for _ in $(seq 1 100); do [ -s "$portfile" ] && break; sleep 0.1; done
[ -s "$portfile" ] || { echo "FAIL: the demo service did not start"; cat "$work/service.log"; exit 1; }
url="http://127.0.0.1:$(cat "$portfile")"
# Both pictures late enough that a loaded machine has long left the splash and its transitions.
shoot() { # PROGRAM PNG LOG
  local home
  home=$(mktemp -d "$work/home.XXXX")
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
    QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="nivaro.router.debug=true" \
    "$1" --base-url "$url" --site-url "$url" --update-url "$url" --screenshot "$2" --screenshot-delay 8000 >"$3" 2>&1
}
shoot "$root/usr/bin/nivaro" "$work/installed.png" "$work/installed.log" ||
  { echo "FAIL: the unpacked client did not start"; cat "$work/installed.log"; exit 1; }
shoot "$build/host/nivaro" "$work/built.png" "$work/built.log" ||
  { echo "FAIL: the built client did not start"; cat "$work/built.log"; exit 1; }
last=$(grep -o -- '-> /[^ ]*' "$work/installed.log" | tail -1 | cut -c4-)
echo "the unpacked client's location: $last"
case "$last" in
  /auth/otp*) ;;
  *) echo "FAIL: the unpacked client is not on the sign-in screen"; cat "$work/installed.log"; exit 1 ;;
esac
"$image_match" "$work/installed.png" "$work/built.png" 2 ||
  { echo "FAIL: the unpacked client's screen differs from the built one's"; exit 1; }
if [ -n "${NIVARO_PACKAGE_SHOT:-}" ]; then cp "$work/installed.png" "$NIVARO_PACKAGE_SHOT"; fi
echo "package checked"
