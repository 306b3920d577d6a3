#!/usr/bin/env bash
# Start-up time and peak memory of velmora against bare_window, a plain Qt
# Widgets program with the same windows and controls, measured side by side.
#
#   bench/startup/measure-startup.sh BUILD_DIR [RUNS]     (RUNS defaults to 20)
#
# BUILD_DIR is a configured and built tree (Release or RelWithDebInfo) with
# the GUI and the benchmarks enabled, holding src/app/velmora and
# bench/startup/{bare_window,map_probe}.
#
# One Xvfb server serves the whole run. The two programs take turns, run by
# run (velmora, bare, velmora, bare ...), so that whatever else loads the
# machine falls on both alike; one untimed run of each first warms the page
# cache and the font cache. Every run is timed by map_probe from the launch
# to the mapping of the window titled "Form1" on a monotonic clock; the window
# is then closed the way a window manager's close box does it, and the peak
# resident set of the program comes from the kernel when it ends.
#
# Only ratios mean anything on a shared machine: compare the two columns of
# one run, never figures of different runs.
set -euo pipefail

usage() {
    echo "usage: $0 BUILD_DIR [RUNS]" >&2
    exit 2
}

[[ $# -ge 1 && $# -le 2 ]] || usage
build_dir=$1
runs=${2:-20}
[[ $runs =~ ^[1-9][0-9]*$ ]] || usage

velmora=$build_dir/src/app/velmora
bare=$build_dir/bench/startup/bare_window
probe=$build_dir/bench/startup/map_probe
for program in "$velmora" "$bare" "$probe"; do
    if [[ ! -x $program ]]; then
        echo "$0: $program is missing; build BUILD_DIR with VELMORA_BUILD_GUI and" \
            "VELMORA_BUILD_BENCHMARKS on (map_probe needs libxcb1-dev)" >&2
        exit 1
    fi
done
command -v Xvfb > /dev/null || {
    echo "$0: Xvfb is not installed" >&2
    exit 1
}

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2> /dev/null || true
        wait "$xvfb_pid" 2> /dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the -displayfd
# descriptor once it accepts connections. -noreset keeps the server state from
# one client to the next, as a desktop session would.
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
# Nothing from the caller's environment should make one program do more.
unset QT_DEBUG_PLUGINS QT_LOGGING_RULES QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
    QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME \
    QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON

# Runs one program under map_probe; appends "ms kib cpu-ms status" to $2.
measure() {
    local program=$1 results=$2 line
    if ! line=$("$probe" --title Form1 --settle-ms 200 -- "$program" 2>> "$work/programs.log"); then
        echo "$0: run of $program failed (${line:-no result}):" >&2
        tail -n 5 "$work/programs.log" >&2
        exit 1
    fi
    echo "$line" >> "$results"
}

load_before=$(cut -d ' ' -f 1 /proc/loadavg)
measure "$velmora" "$work/warm-up"
measure "$bare" "$work/warm-up"
for ((run = 1; run <= runs; ++run)); do
    measure "$velmora" "$work/velmora"
    measure "$bare" "$work/bare"
done

median() { # column of file
    awk -v column="$1" '{ print $column }' "$2" | sort -g |
        awk '{ value[NR] = $1 } END {
            if (NR % 2) print value[(NR + 1) / 2]
            else printf "%.3f\n", (value[NR / 2] + value[NR / 2 + 1]) / 2 }'
}

velmora_ms=$(median 1 "$work/velmora")
velmora_kib=$(median 2 "$work/velmora")
velmora_cpu=$(median 3 "$work/velmora")
bare_ms=$(median 1 "$work/bare")
bare_kib=$(median 2 "$work/bare")
bare_cpu=$(median 3 "$work/bare")
# Each velmora run and the bare run right after it share the machine's load
# of that moment; the median of these pairwise ratios shrugs off load that
# comes and goes during the whole run better than the ratio of the medians.
paste -d ' ' "$work/velmora" "$work/bare" | awk '{ print $1 / $5 }' > "$work/paired"
paired=$(median 1 "$work/paired")

echo "Start-up to the main window being mapped, and peak resident memory:"
echo "medians of $runs runs each, taking turns (load average before: $load_before," \
    "after: $(cut -d ' ' -f 1 /proc/loadavg))."
awk -v vm="$velmora_ms" -v bm="$bare_ms" -v vk="$velmora_kib" -v bk="$bare_kib" \
    -v vc="$velmora_cpu" -v bc="$bare_cpu" -v paired="$paired" 'BEGIN {
    printf "%-20s %12s %15s %10s\n", "", "to map (ms)", "peak RSS (MiB)", "CPU (ms)"
    printf "%-20s %12.1f %15.1f %10.0f\n", "velmora", vm, vk / 1024, vc
    printf "%-20s %12.1f %15.1f %10.0f\n", "bare_window", bm, bk / 1024, bc
    printf "%-20s %12.3f %15.3f %10.3f\n", "ratio velmora/bare", vm / bm, vk / bk, vc / bc
    printf "%-20s %12.3f\n", "  paired runs", paired
    printf "goal, at most 1.10 for time to map and for peak RSS: %s\n",
        (vm / bm <= 1.10 && vk / bk <= 1.10) ? "met" : "NOT met"
}'
echo "CPU: user + system time of the whole life of the program (start, painting, exit)."
if awk -v load="$load_before" -v cores="$(nproc)" 'BEGIN { exit !(load > cores / 2) }'; then
    echo "warning: the machine was busy (load average $load_before on $(nproc) processors);" \
        "the times are noisy, repeat the run or give more RUNS."
fi
