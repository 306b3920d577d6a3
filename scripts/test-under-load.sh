#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Runs the default test suite several times in a row (3 unless given) while
# stress-ng keeps every core of the machine busy, as another build beside
# the tests would: the tests wait for the events they need, never for a
# fixed time, so a busy machine must give the same verdict as an idle one.
# Stops at the first round that fails. Needs the default build
# (cmake --preset default && cmake --build --preset default) and stress-ng
# (scripts/install-deps.sh installs it).
#
#   scripts/test-under-load.sh [ROUNDS] [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-3}
shift $(($# > 0 ? 1 : 0))
if ! command -v stress-ng >/dev/null; then
  echo "$0: stress-ng is missing: apt-get install stress-ng (or scripts/install-deps.sh)" >&2
  exit 1
fi

stress-ng --cpu "$(nproc)" --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null; wait "$stress" 2>/dev/null || true' EXIT

for ((round = 1; round <= rounds; round++)); do
  start=$SECONDS
  ctest --preset default "$@"
  read -r load _ </proc/loadavg
  echo "under load: round $round of $rounds passed in $((SECONDS - start)) s (load average $load)"
done
