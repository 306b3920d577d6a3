#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Starts the built program: scripts/run-velmora.sh [BUILD_DIR] (default
# build). On a machine without a display it says how to run it on a virtual
# one instead of failing with Qt's own message.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
program=$build/src/app/velmora
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  cat >&2 <<MSG
There is no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset).
On a desktop, run this from a terminal of the desktop session. On a machine
without one, start it on a virtual X display and take a screenshot:

    xvfb-run -a -s "-screen 0 1280x1024x24" $program

or run \`bash scripts/screenshot.sh\` for a picture of the main window.
MSG
  exit 1
fi
exec "$program"
