#!/usr/bin/env bash
# Installs what is missing, builds Velmora, then either starts the program
# ("run") or runs every test ("test"). Run from anywhere, as root on Debian 12.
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
