# Sourced by the Windows checks: a Wine prefix of this build tree, started once.
# Needs $wine, $build_dir and a skip function; sets WINEPREFIX and wait_for_server.

# Wine keeps everything (its registry too) in a prefix of its own here, and links the Windows user's
# folders (Downloads, Documents) to a home folder here too, never to the user's own.
# mscoree and mshtml are switched off so that its first start installs nothing and asks for no
# download.
prepare_wine() {
  export WINEPREFIX="$build_dir/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  export HOME="$build_dir/home" XDG_CONFIG_HOME="$build_dir/home/.config" XDG_DATA_HOME="$build_dir/home/.local/share"
  unset DISPLAY WAYLAND_DISPLAY
  mkdir -p "$HOME"
  # The prefix's server; it writes the registry files only when it ends.
  wineserver=
  for server in "$(dirname "$wine")"/wineserver64 "$(dirname "$wine")"/wineserver /usr/lib/wine/wineserver64; do
    if [ -x "$server" ]; then
      wineserver=$server
      break
    fi
  done
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "first start of Wine: preparing $WINEPREFIX (about a minute)"
    timeout 240 "$wine" wineboot --init >"$build_dir/wineboot.log" 2>&1
    booted=$?
    wait_for_server
    if [ $booted -ne 0 ] || [ ! -f "$WINEPREFIX/system.reg" ]; then
      tail -5 "$build_dir/wineboot.log"
      rm -rf "$WINEPREFIX"
      skip "Wine cannot start on this machine (see $build_dir/wineboot.log)"
    fi
  fi
}
wait_for_server() { [ -z "$wineserver" ] || timeout 60 "$wineserver" -w; }
