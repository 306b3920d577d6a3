#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Starts the installed window program on a virtual display and checks that
# the X11 class of its main window is the desktop entry's StartupWMClass, so
# that the launcher links the running window to the entry (and its icon).
# Usage: check_wm_class.sh PREFIX    (run under xvfb-run)
set -euo pipefail

prefix=$1
desktop=$prefix/share/applications/velmora.desktop
expected=$(sed -n 's/^StartupWMClass=//p' "$desktop")
if [[ -z $expected ]]; then
  echo "$desktop has no StartupWMClass" >&2
  exit 1
fi

"$prefix/bin/velmora" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT

# The main window appears once the event loop runs; polled for up to 60 s,
# generous for a machine that runs a build beside the test.
wait=60
windows=
deadline=$((SECONDS + wait))
while :; do
  windows=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true)
  [[ -n $windows ]] && break
  kill -0 "$pid" 2>/dev/null || { echo "velmora exited before showing a window" >&2; exit 1; }
  ((SECONDS < deadline)) || break
  sleep 0.2 # the polling interval
done
if [[ -z $windows ]]; then
  echo "velmora showed no window within $wait s" >&2
  exit 1
fi

status=0
for window in $windows; do
  # WM_CLASS(STRING) = "instance", "class"
  line=$(xprop -id "$window" WM_CLASS)
  class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$line")
  echo "window $window: $line"
  if [[ $class != "$expected" ]]; then
    echo "X11 class '$class' differs from StartupWMClass '$expected'" >&2
    status=1
  fi
done
exit "$status"
