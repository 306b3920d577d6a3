#!/usr/bin/env bash
# Installs what is missing, builds Velmora, then either starts the program
# ("run") or runs every test ("test"). Run from anywhere, on Debian 12 or 13.
#
# run   installs only what building and running the program needs, builds
#       the programs alone (no tests, no benchmarks) in build-run/ and starts
#       the window. Installing needs root; started with sudo in a user's own
#       checkout, it builds and starts the window as that user, so that
#       nothing in the checkout ends up owned by root.
# test  (as root) installs everything, builds with the default preset and
#       runs the suite, the .deb on a fresh Debian 12 root, the suite again
#       with sanitizers, and the fuzzers.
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

if [[ $mode == run ]]; then
  bash scripts/install-deps.sh run
  # The user to build and run as: the one who called sudo, else the owner of
  # the checkout; root only when root owns the checkout and called us itself.
  user=$(id -un)
  if ((EUID == 0)); then
    user=${SUDO_USER:-}
    [[ -n $user && $user != root ]] || user=$(stat -c %U .)
  fi
  as_user=()
  [[ $user == "$(id -un)" ]] || as_user=(runuser -u "$user" --)
  "${as_user[@]}" cmake --preset run
  "${as_user[@]}" cmake --build --preset run
  exec "${as_user[@]}" bash scripts/run-velmora.sh build-run
fi

bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
ctest --preset default
# The .deb installed, run and purged on a freshly made Debian 12 root.
ctest --preset deb-install
# The same suite under AddressSanitizer, LeakSanitizer and UBSan, then each
# fuzz target for a short while.
VELMORA_SANITIZE_GUI=1 bash scripts/run-sanitizer-tests.sh
bash scripts/run-fuzzers.sh 15
