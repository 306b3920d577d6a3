#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Start-up time and peak memory of velmora against bare_window, a plain Qt
# Widgets program with the same windows and controls, measured side by side.
#
#   bench/startup/measure-startup.sh [--as-shipped] BUILD_DIR [RUNS [BASELINE]]
#
# BUILD_DIR is a configured and built tree (Release or RelWithDebInfo) with
# the GUI and the benchmarks enabled, holding src/app/velmora and
# bench/startup/{bare_window,map_probe}. RUNS defaults to 20. BASELINE, if
# given, is another velmora executable (one built from an earlier commit, say)
# that takes its turn in every run as well, for a before-and-after comparison
# measured side by side.
#
# One Xvfb server serves the whole run. The two programs take turns, run by
# run (velmora, bare, velmora, bare ...), so that whatever else loads the
# machine falls on both alike; one untimed run of each first warms the page
# cache and the font cache. Every run is timed by map_probe from the launch
# to the mapping of the window titled "Form1" on a monotonic clock; the window
# is then closed the way a window manager's close box does it, and the peak
# resident set of the program comes from the kernel when it ends.
#
# --as-shipped measures copies of the programs stripped as the package
# strips them (packaging/strip_like_debian.cmake), which is what users run.
#
# Only ratios mean anything on a shared machine: compare the two columns of
# one run, never figures of different runs.
set -euo pipefail

usage() {
    echo "usage: $0 [--as-shipped] BUILD_DIR [RUNS [BASELINE]]" >&2
    exit 2
}

as_shipped=
if [[ ${1:-} == --as-shipped ]]; then
    as_shipped=1
    shift
fi

[[ $# -ge 1 && $# -le 3 ]] || usage
build_dir=$1
runs=${2:-20}
baseline=${3:-}
[[ $runs =~ ^[1-9][0-9]*$ ]] || usage
if [[ -n $baseline && ! -x $baseline ]]; then
    echo "$0: the baseline $baseline is no executable" >&2
    exit 1
fi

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

# shellcheck source=bench/startup/x-session.sh
source "$(dirname "$0")/x-session.sh"
work=$(mktemp -d)
cleanup() {
    stop_x_session
    rm -rf "$work"
}
trap cleanup EXIT

start_x_session

# A copy of a program stripped as packaging/strip_like_debian.cmake strips
# the package's programs; prints the copy's path.
shipped_copy() { # program name
    mkdir -p "$work/shipped"
    cp "$1" "$work/shipped/$2"
    strip --remove-section=.comment --remove-section=.note --strip-unneeded "$work/shipped/$2"
    echo "$work/shipped/$2"
}

if [[ -n $as_shipped ]]; then
    velmora=$(shipped_copy "$velmora" velmora)
    bare=$(shipped_copy "$bare" bare)
    [[ -z $baseline ]] || baseline=$(shipped_copy "$baseline" baseline)
fi

# Runs one program under map_probe; appends "ms kib cpu-ms status faults" to $2.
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
[[ -z $baseline ]] || measure "$baseline" "$work/warm-up"
for ((run = 1; run <= runs; ++run)); do
    measure "$velmora" "$work/velmora"
    measure "$bare" "$work/bare"
    [[ -z $baseline ]] || measure "$baseline" "$work/baseline"
done

median() { # column of file
    awk -v column="$1" '{ print $column }' "$2" | sort -g |
        awk '{ value[NR] = $1 } END {
            if (NR % 2) print value[(NR + 1) / 2]
            else printf "%.3f\n", (value[NR / 2] + value[NR / 2 + 1]) / 2 }'
}

# Medians of a program's runs: "ms kib cpu-ms faults".
medians() {
    echo "$(median 1 "$1") $(median 2 "$1") $(median 3 "$1") $(median 5 "$1")"
}

# Each run of one program and the run of the other in the same turn share
# the machine's load of that moment; the median of these pairwise ratios of
# the time to map and of the processor time shrugs off load that comes and
# goes during the whole run better than the ratio of the medians.
paired_ratio() { # results results: "map-ratio cpu-ratio"
    paste -d ' ' "$1" "$2" | awk '{ print $1 / $6, $3 / $8 }' > "$work/paired"
    echo "$(median 1 "$work/paired") $(median 2 "$work/paired")"
}

# "name ms kib cpu faults" and "name map-ratio cpu-ratio" (paired) lines,
# for the table.
rows=("velmora $(medians "$work/velmora")" "bare $(medians "$work/bare")")
ratios=("velmora/bare $(paired_ratio "$work/velmora" "$work/bare")")
if [[ -n $baseline ]]; then
    rows+=("baseline $(medians "$work/baseline")")
    ratios+=("baseline/bare $(paired_ratio "$work/baseline" "$work/bare")")
    ratios+=("velmora/baseline $(paired_ratio "$work/velmora" "$work/baseline")")
fi

echo "Start-up to the main window being mapped, and peak resident memory:"
echo "medians of $runs runs each, taking turns (load average before: $load_before," \
    "after: $(cut -d ' ' -f 1 /proc/loadavg))${as_shipped:+; the programs stripped as shipped}."
[[ -z $baseline ]] || echo "baseline: $baseline"
printf '%s\n' "${rows[@]}" | awk -v ratios="$(printf '%s\n' "${ratios[@]}")" '
    { name[NR] = $1; ms[$1] = $2; kib[$1] = $3; cpu[$1] = $4; faults[$1] = $5 }
    END {
        printf "%-22s %12s %15s %10s %12s\n", "", "to map (ms)", "peak RSS (MiB)", "CPU (ms)", "page faults"
        for (row = 1; row <= NR; ++row)
            printf "%-22s %12.1f %15.1f %10.0f %12.0f\n",
                name[row] == "bare" ? "bare_window" : name[row], ms[name[row]],
                kib[name[row]] / 1024, cpu[name[row]], faults[name[row]]
        count = split(ratios, lines, "\n")
        for (line = 1; line <= count; ++line) {
            split(lines[line], field, " ")
            split(field[1], pair, "/")
            printf "%-22s %12.3f %15.3f %10.3f %12.3f\n", "ratio " field[1],
                ms[pair[1]] / ms[pair[2]], kib[pair[1]] / kib[pair[2]], cpu[pair[1]] / cpu[pair[2]],
                faults[pair[1]] / faults[pair[2]]
            printf "%-22s %12.3f %15s %10.3f\n", "  paired runs", field[2], "", field[3]
            if (field[1] == "velmora/bare") { map_paired = field[2]; cpu_paired = field[3] }
        }
        printf "goal, velmora/bare (paired) at most 1.03 for time to map and CPU, and 1.10 for peak RSS: %s\n",
            (map_paired > 0 && map_paired <= 1.03 && cpu_paired > 0 && cpu_paired <= 1.03 && kib["velmora"] / kib["bare"] <= 1.10) ? "met" : "NOT met"
    }'
echo "CPU: user + system time of the whole life of the program (start, painting, exit)."
if awk -v load="$load_before" -v cores="$(nproc)" 'BEGIN { exit !(load > cores / 2) }'; then
    echo "warning: the machine was busy (load average $load_before on $(nproc) processors);" \
        "the times are noisy, repeat the run or give more RUNS, or count instructions" \
        "with count-startup.sh."
fi
