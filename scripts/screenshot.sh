#!/usr/bin/env bash
# Takes a picture of the main window as it first appears, on a virtual X
# display, for the README: docs/main-window.png (or the path given).
# needs: the built program (scripts/setup.sh), xvfb-run, xdotool, ImageMagick
set -euo pipefail
cd "$(dirname "$0")/.."

output=${1:-docs/main-window.png}
mkdir -p "$(dirname "$output")"

# Runs inside the virtual display: start, wait for the window, crop to its
# frame (the outer top-left is 37,0; without a window manager there is no
# decoration around the client area and menu bar), quit.
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash -c '
  set -euo pipefail
  LC_ALL=C.UTF-8 build/src/app/velmora &
  program=$!
  window=$(xdotool search --sync --onlyvisible --name "^Form1$" | head -n 1)
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
  kill "$program"
  wait "$program" || true
' _ "$output"
echo "wrote $output"
