#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Instructions that velmora and bare_window run from their start to the
# mapping of their main window, counted by callgrind: a figure that the
# machine's load does not move, to read beside the times of
# measure-startup.sh.
#
#   bench/startup/count-startup.sh BUILD_DIR [BASELINE]
#
# BUILD_DIR as for measure-startup.sh. BASELINE, if given, is another velmora
# executable (one built from an earlier commit, say), counted as well.
#
# Each program starts once under valgrind --tool=callgrind on a private Xvfb,
# launched by map_probe, which closes its window once it is mapped. callgrind
# writes one profile when the program is about to map its window (its call
# of xcb_map_window) and another, of the rest, when it ends. The profiles up
# to the mapping stay in OUT_DIR (a new directory unless set), named after the
# program, for callgrind_annotate (--inclusive=yes) to say where they differ.
set -euo pipefail

usage() {
    echo "usage: $0 BUILD_DIR [BASELINE]" >&2
    exit 2
}

[[ $# -ge 1 && $# -le 2 ]] || usage
build_dir=$1
baseline=${2:-}
velmora=$build_dir/src/app/velmora
bare=$build_dir/bench/startup/bare_window
probe=$build_dir/bench/startup/map_probe
for program in "$velmora" "$bare" "$probe" $baseline; do
    if [[ ! -x $program ]]; then
        echo "$0: $program is missing; build BUILD_DIR with VELMORA_BUILD_GUI and" \
            "VELMORA_BUILD_BENCHMARKS on (map_probe needs libxcb1-dev)" >&2
        exit 1
    fi
done
command -v valgrind > /dev/null || {
    echo "$0: valgrind is not installed" >&2
    exit 1
}
out_dir=${OUT_DIR:-$(mktemp -d -t velmora-count-startup.XXXXXX)}
mkdir -p "$out_dir"

# shellcheck source=bench/startup/x-session.sh
source "$(dirname "$0")/x-session.sh"
work=$(mktemp -d)
cleanup() {
    stop_x_session
    rm -rf "$work"
}
trap cleanup EXIT
start_x_session

# Counts one program; prints its instructions up to the mapping.
count() {
    local name=$1 program=$2
    rm -f "$work/$name".*
    # Under valgrind a start takes some ten times as long.
    if ! "$probe" --title Form1 --settle-ms 0 --timeout-ms 300000 -- \
        valgrind --tool=callgrind --dump-instr=no --dump-before=xcb_map_window \
        --callgrind-out-file="$work/$name.%p" "$program" \
        > /dev/null 2>> "$work/programs.log"; then
        echo "$0: run of $program failed:" >&2
        tail -n 5 "$work/programs.log" >&2
        exit 1
    fi
    # Part 1 of the process's profile: up to the mapping. (Children that the
    # program forks, such as a D-Bus launcher, write profiles of their own.)
    local profile
    profile=$(grep -l '^part: 1$' "$work/$name".*.1 | head -n 1)
    cp "$profile" "$out_dir/$name.callgrind"
    awk '/^totals:/ { print $2 }' "$profile"
}

velmora_count=$(count velmora "$velmora")
bare_count=$(count bare_window "$bare")
baseline_count=
[[ -z $baseline ]] || baseline_count=$(count baseline "$baseline")

echo "Instructions from the start to the main window being mapped (callgrind):"
awk -v v="$velmora_count" -v b="$bare_count" -v base="$baseline_count" 'BEGIN {
    printf "%-24s %14s\n", "", "instructions"
    printf "%-24s %14d\n", "velmora", v
    printf "%-24s %14d\n", "bare_window", b
    if (base != "")
        printf "%-24s %14d\n", "baseline", base
    printf "%-24s %14.3f\n", "ratio velmora/bare", v / b
    if (base != "") {
        printf "%-24s %14.3f\n", "ratio baseline/bare", base / b
        printf "%-24s %14.3f\n", "ratio velmora/baseline", v / base
    }
}'
echo "profiles up to the mapping: $out_dir"
