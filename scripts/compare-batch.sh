#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Runs one batch of cases through several builds of velmora-solve and checks
# that they answer it byte for byte alike: the portable arithmetic gives the
# same bits on every processor, so its results and failures, texts and all,
# must not differ between architectures. Another architecture's program runs
# under qemu (registered with the kernel: scripts/register-qemu.sh).
#
#   scripts/compare-batch.sh [--cases N] [--record FILE] [--expect FILE] NAME=PROGRAM...
#
# PROGRAM may carry options of its own, in one argument:
# "amd64=build/src/cli/velmora-solve --arithmetic portable". A bare `wasm`
# stands for the web page's engine (the `web` preset's build) under Node:
# "wasm=node build-web/src/web/velmora-batch.js build-web/src/web/velmora-engine.js".
#
# The cases are bench/make-batch-cases.py's first N (100,000 unless told;
# the same seed always gives the same cases). Each program's output digest
# (sha256) and time are printed, as "sha256 name seconds"; --record appends
# those lines to FILE, and --expect FILE compares with every digest a file
# so recorded holds, from runs elsewhere (another root, another release).
# Fails when any two digests differ.
set -euo pipefail
cd "$(dirname "$0")/.."

count=100000
record=
expected=()
while (($#)); do
  case $1 in
  --cases) count=${2:?} && shift 2 ;;
  --record) record=$(readlink -m "${2:?}") && shift 2 ;;
  --expect) expected+=("$(readlink -f "${2:?}")") && shift 2 ;;
  --) shift && break ;;
  -*) echo "usage: $0 [--cases N] [--record FILE] [--expect FILE] NAME=PROGRAM..." >&2 && exit 2 ;;
  *) break ;;
  esac
done
if (($# == 0)) && ((${#expected[@]} == 0)); then
  echo "usage: $0 [--cases N] [--record FILE] [--expect FILE] NAME=PROGRAM..." >&2
  exit 2
fi

[[ -z $record ]] || mkdir -p "$(dirname "$record")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 bench/make-batch-cases.py "$count" >"$work/cases"

lines=()
for file in ${expected[@]+"${expected[@]}"}; do
  while read -r line; do
    [[ -n $line ]] && lines+=("$line")
  done <"$file"
done
for build in "$@"; do
  [[ $build != wasm ]] || build="wasm=node build-web/src/web/velmora-batch.js build-web/src/web/velmora-engine.js"
  name=${build%%=*}
  program=${build#*=}
  start=$EPOCHREALTIME
  # Each line is answered whatever it holds: the program ends well.
  read -ra command <<<"$program" # a program with its options, as "velmora-solve --arithmetic portable"
  "${command[@]}" --batch <"$work/cases" >"$work/out"
  seconds=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
  line="$(sha256sum <"$work/out" | cut -d' ' -f1) $name $seconds"
  echo "compare-batch: $count cases: $line"
  lines+=("$line")
  [[ -z $record ]] || echo "$line" >>"$record"
done

digests=$(printf '%s\n' "${lines[@]}" | cut -d' ' -f1 | sort -u)
if (($(wc -l <<<"$digests") != 1)); then
  echo "compare-batch: the outputs differ:" >&2
  printf '  %s\n' "${lines[@]}" >&2
  exit 1
fi
echo "compare-batch: ${#lines[@]} outputs of $count cases byte-identical: $digests"
