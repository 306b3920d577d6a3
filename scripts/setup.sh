#!/usr/bin/env bash
# Installs what is missing, builds Velmora, then either starts the program
# ("run") or runs every test ("test"): the suite, the suite again with
# sanitizers, and the fuzzers. Run from anywhere, as root on Debian 12.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
case "$mode" in
run | test) ;;
*)
  echo "usage: $0 run|test" >&2
  exit 2
  ;;
esac

bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default

if [[ $mode == run ]]; then
  exec bash scripts/run-velmora.sh
fi
ctest --preset default
# The same suite under AddressSanitizer, LeakSanitizer and UBSan, then each
# fuzz target for a short while.
VELMORA_SANITIZE_GUI=1 bash scripts/run-sanitizer-tests.sh
bash scripts/run-fuzzers.sh 15
