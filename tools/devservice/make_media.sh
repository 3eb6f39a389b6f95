#!/usr/bin/env bash
# Regenerates the demo service's pictures, PDF files and short video in tools/devservice/media/.
# Pictures and PDFs are drawn by nivaro-devservice-mediagen (Qt, for shaped Persian text), the
# video is encoded from its frames by ffmpeg. The output is committed; keep it small (< 2 MB).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build/${NIVARO_PRESET:-dev}"
[ -d "$build" ] || cmake --preset "${NIVARO_PRESET:-dev}" -S "$root"
cmake --build "$build" --target nivaro-devservice-mediagen -j2
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
QT_QPA_PLATFORM=offscreen "$build/tools/devservice/nivaro-devservice-mediagen" \
  "$root/assets/fonts/Vazirmatn-Regular.ttf" "$here/media" "$frames"
command -v ffmpeg >/dev/null || { echo "ffmpeg is missing: run scripts/bootstrap" >&2; exit 1; }
ffmpeg -loglevel error -y -framerate 10 -i "$frames/frame_%03d.png" \
  -c:v libx264 -profile:v baseline -pix_fmt yuv420p -crf 32 -movflags +faststart "$here/media/sample.mp4"
du -ch "$here/media"/* | tail -1
