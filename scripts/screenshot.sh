#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Takes pictures of the main window as it first appears, on a virtual X
# display, for the README: with Qt's light colour scheme
# (docs/main-window.png), with a dark desktop scheme, the GTK platform
# theme with Adwaita:dark (docs/main-window-dark.png), and, where Qt 6's
# Breeze is installed (Debian 13), as a KDE Plasma session shows it, with
# KDE's Breeze style in the Breeze Dark colours (docs/main-window-breeze.png);
# or into the folder given.
# needs: the built program (scripts/setup.sh: build-run/ after `run`,
# build/ after `test`; the newer of the two is shown, or VELMORA names
# another build), xvfb-run, xdotool, ImageMagick, qt6-gtk-platformtheme; on
# Debian 13 kde-style-breeze and plasma-integration.
set -euo pipefail
cd "$(dirname "$0")/.."

folder=${1:-docs}
program=${VELMORA:-}
if [[ -z $program ]]; then
  for built in build-run/src/app/velmora build/src/app/velmora; do
    if [[ -x $built && (-z $program || $built -nt $program) ]]; then program=$built; fi
  done
fi
if [[ -z $program ]]; then
  echo "$0: no built program in build-run/ or build/; run scripts/setup.sh run first" >&2
  exit 1
fi
echo "showing $program"
mkdir -p "$folder"

# shoot OUTPUT [VARIABLE=VALUE...]: runs the program in the given scheme
# inside a virtual display: start, wait for the window, crop to its frame
# (the outer top-left is 37,0; without a window manager there is no
# decoration around the client area and menu bar), quit.
shoot() {
  local output=$1
  shift
  env -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE -u GTK_THEME -u XDG_CURRENT_DESKTOP "$@" \
    xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash -c '
      set -euo pipefail
      LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$2" &
      program=$!
      window=$(xdotool search --sync --onlyvisible --name "^Form1$" | head -n 1)
      sleep 1
      eval "$(xdotool getwindowgeometry --shell "$window")"
      import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
      kill "$program"
      wait "$program" || true
    ' _ "$output" "$program"
  echo "wrote $output"
}

shoot "$folder/main-window.png"
shoot "$folder/main-window-dark.png" QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark

# KDE's platform theme loads Breeze and reads the colour scheme from the
# user's kdeglobals: here a configuration folder of its own.
if compgen -G "/usr/lib/*/qt6/plugins/styles/breeze6.so" >/dev/null; then
  config=$(mktemp -d)
  trap 'rm -rf "$config"' EXIT
  cp /usr/share/color-schemes/BreezeDark.colors "$config/kdeglobals"
  shoot "$folder/main-window-breeze.png" XDG_CURRENT_DESKTOP=KDE XDG_CONFIG_HOME="$config"
else
  echo "no Qt 6 Breeze style here (Debian 13: kde-style-breeze): $folder/main-window-breeze.png left as it is"
fi
