# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# shellcheck shell=bash disable=SC2154
# Sourced by the start-up benchmarks: one private Xvfb server for the whole
# run, and an environment in which nothing from the caller makes one program
# do more than another. Expects $work, a private scratch directory, and sets
# xvfb_pid for the caller's clean-up.
#
# Xvfb picks a free display number itself and writes it to the -displayfd
# descriptor once it accepts connections. -noreset keeps the server state from
# one client to the next, as a desktop session would.
start_x_session() {
    command -v Xvfb > /dev/null || {
        echo "$0: Xvfb is not installed" >&2
        exit 1
    }
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 \
        3> "$work/display" 2> "$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        kill -0 "$xvfb_pid" 2> /dev/null || {
            cat "$work/xvfb.log" >&2
            exit 1
        }
        sleep 0.1
    done
    [[ -s $work/display ]] || {
        echo "$0: Xvfb did not start" >&2
        exit 1
    }
    DISPLAY=:$(head -n 1 "$work/display")
    export DISPLAY
    export QT_QPA_PLATFORM=xcb
    # Qt wants a private runtime directory and warns on each start without one.
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    unset QT_DEBUG_PLUGINS QT_LOGGING_RULES QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
        QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME \
        QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON
}

stop_x_session() {
    if [[ -n ${xvfb_pid:-} ]]; then
        kill "$xvfb_pid" 2> /dev/null || true
        wait "$xvfb_pid" 2> /dev/null || true
    fi
}
