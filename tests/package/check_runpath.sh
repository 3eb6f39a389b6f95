#!/usr/bin/env bash
# No program of the project searches a folder it did not choose for its libraries: no RPATH or
# RUNPATH at all (an empty entry is the current folder, $ORIGIN a folder the user may write to), and
# a library planted in the working folder under the name of one the client needs is not loaded.
# Usage: check_runpath.sh CLIENT_BINARY FOLDER_OR_PROGRAM...
set -euo pipefail
client=$(realpath "$1")
shift

checked=0
failed=0
while IFS= read -r -d '' f; do
  readelf -h "$f" >/dev/null 2>&1 || continue
  readelf -h "$f" | grep -Eq 'Type:[[:space:]]+(EXEC|DYN)' || continue
  checked=$((checked + 1))
  if paths=$(readelf -d "$f" | grep -E '\((RPATH|RUNPATH)\)'); then
    echo "FAIL: $f has a library search path: $paths"
    failed=$((failed + 1))
  fi
done < <(find "$@" -type f -perm -u+x ! -name '*.so*' ! -name '*.sh' -print0)
echo "programs checked: $checked, with a search path: $failed"
[ "$checked" -gt 0 ] || { echo "FAIL: no program found"; exit 1; }

# A planted copy of every library the client needs, in the folder it starts from.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mapfile -t needed < <(readelf -d "$client" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ ${#needed[@]} -gt 0 ] || { echo "FAIL: $client needs no library?"; exit 1; }
for lib in "${needed[@]}"; do
  printf 'planted, not a library\n' >"$work/$lib"
done
# A bad option ends the client before it opens anything (exit 2), after every library is loaded.
status=0
(cd "$work" && LD_DEBUG=libs "$client" --no-such-option) >"$work/out.log" 2>&1 || status=$?
if [ "$status" != 2 ]; then
  echo "FAIL: the client ended with $status, not 2, from the planted folder:"
  grep -v 'LD_DEBUG\|^ *[0-9]*:' "$work/out.log" | head -5 || true
  failed=$((failed + 1))
fi
if grep -E "trying file=($work|\./|[^/])" "$work/out.log"; then
  echo "FAIL: the loader looked into the working folder"
  failed=$((failed + 1))
fi
echo "planted libraries: ${#needed[@]}, tries in the working folder: $(grep -cE "trying file=($work|\./|[^/])" "$work/out.log" || true)"
[ "$failed" = 0 ]
