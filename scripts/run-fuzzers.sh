#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Builds the solver's fuzz targets (clang, libFuzzer with ASan and UBSan)
# and runs each one for a bounded time on a copy of its seed corpus in
# fuzz/corpus/, so the repository is left as it is. Fails on any crash,
# violated property, sanitizer report, timeout or memory blow-up.
#
#   scripts/run-fuzzers.sh [seconds-per-target]      (default 15)
#
# Environment:
#   VELMORA_FUZZ_TARGETS  targets to run (default: all five)
#   VELMORA_FUZZ_BIN      a folder with fuzzers already built (skips the build)
#   VELMORA_FUZZ_MERGE=1  merge the inputs that found new coverage back into
#                         fuzz/corpus/ afterwards (for long runs by hand)
#   VELMORA_FUZZ_ARGS     extra libFuzzer flags, e.g. "-jobs=2 -workers=2"
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=${1:-15}
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds < 1)); then
  echo "usage: $0 [seconds-per-target]" >&2
  exit 2
fi
targets=(${VELMORA_FUZZ_TARGETS:-parse_field_number format_result operations arithmetic_models batch_line})

if [[ -n ${VELMORA_FUZZ_BIN:-} ]]; then
  bin=$VELMORA_FUZZ_BIN
else
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz
  bin=$root/build-fuzz/fuzz
fi

# Inputs longer than a field ever needs only slow the search down.
declare -A max_len=([parse_field_number]=8192 [format_result]=16 [operations]=1024 [arithmetic_models]=21 [batch_line]=1024)

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts=${VELMORA_FUZZ_ARTIFACTS:-$root/build-fuzz/artifacts}
mkdir -p "$artifacts"

failed=()
total=0
printf '%-20s %12s %10s %8s\n' target executions exec/s result >"$work/summary"
for target in "${targets[@]}"; do
  corpus=$work/$target
  mkdir -p "$corpus"
  cp -r "fuzz/corpus/$target/." "$corpus/"
  dict=()
  [[ -f fuzz/$target.dict ]] && dict=(-dict="fuzz/$target.dict")
  echo "== $target: ${seconds}s on a copy of fuzz/corpus/$target ($(ls "$corpus" | wc -l) inputs)"
  status=0
  # shellcheck disable=SC2086 # VELMORA_FUZZ_ARGS is a list of flags
  "$bin/${target}_fuzzer" -max_total_time="$seconds" -max_len="${max_len[$target]:-4096}" \
    -timeout=10 -rss_limit_mb=3072 -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$artifacts/$target-" ${VELMORA_FUZZ_ARGS:-} "$corpus" \
    >"$work/$target.log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log" | tail -n1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$target.log" | tail -n1)
  if ((status != 0)); then
    failed+=("$target")
    echo "-- $target FAILED (exit $status); its log:"
    grep -v -e '^#[0-9]' -e '# Uses:' "$work/$target.log" | tail -n 80
    result=FAILED
  else
    result=ok
  fi
  total=$((total + ${runs:-0}))
  printf '%-20s %12s %10s %8s\n' "$target" "${runs:-?}" "${rate:-?}" "$result" >>"$work/summary"
  if [[ ${VELMORA_FUZZ_MERGE:-0} == 1 && $status == 0 ]]; then
    "$bin/${target}_fuzzer" -merge=1 -max_len="${max_len[$target]:-4096}" \
      "fuzz/corpus/$target" "$corpus" >"$work/$target.merge.log" 2>&1
    echo "-- merged into fuzz/corpus/$target: $(ls "fuzz/corpus/$target" | wc -l) inputs"
  fi
done

cat "$work/summary"
echo "total executions: $total"
if ((${#failed[@]})); then
  echo "fuzzing found failures in: ${failed[*]} (inputs saved under $artifacts)" >&2
  exit 1
fi
