#!/usr/bin/env bash
# Installs what is missing, builds Velmora, then either starts the program
# ("run") or runs every test ("test"). Run from anywhere, on Debian 12 or 13.
#
# run   installs only what building and running the program needs, builds
#       the programs alone (no tests, no benchmarks) in build-run/ and starts
#       the window.
# test  installs everything, builds with the default preset in build/ and
#       runs the suite, the .deb on a fresh root of this machine's own
#       Debian release, on x86 the solver's and the command's tests again
#       with the portable arithmetic in place of the x87 unit
#       (build-portable-solver/), the suite with sanitizers (build-asan/),
#       and the fuzzers (build-fuzz/).
#
# Installing, and making the fresh root for the .deb (debootstrap, chroot),
# need root; nothing else does. Started with sudo in a user's own checkout,
# both build and test as that user, so that nothing in the checkout ends up
# owned by root; as root in a checkout root owns (CI), everything runs as
# root.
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

# The user to build and run as: the one who called sudo, else the owner of
# the checkout; root only when root owns the checkout and called us itself.
user=$(id -un)
if ((EUID == 0)); then
  user=${SUDO_USER:-}
  [[ -n $user && $user != root ]] || user=$(stat -c %U .)
fi
as_user=()
[[ $user == "$(id -un)" ]] || as_user=(runuser -u "$user" --)

if [[ $mode == run ]]; then
  bash scripts/install-deps.sh run
  "${as_user[@]}" cmake --preset run
  "${as_user[@]}" cmake --build --preset run
  exec "${as_user[@]}" bash scripts/run-velmora.sh build-run
fi

# Each step's time is printed as it ends.
timed() {
  local what=$1 start=$SECONDS
  shift
  "$@"
  echo "setup: $what: $((SECONDS - start)) s"
}

timed "packages" bash scripts/install-deps.sh
timed "configure" "${as_user[@]}" cmake --preset default
timed "build" "${as_user[@]}" cmake --build --preset default
# The suite builds the .deb (packaging.build_deb) ...
timed "test suite" "${as_user[@]}" ctest --preset default
# ... which root installs, runs and purges on a freshly made root of this
# machine's release (what `ctest --preset deb-install` runs, without writing
# into build/ as root).
timed "the .deb on a fresh root" bash scripts/test-deb-install.sh build/tests/packaging/deb
# Where the default build runs the x87 unit, the solver's and the command's
# tests once more with the model that machines without one run (the windows
# only pass its texts on; `ctest --preset portable` runs the whole suite on
# it, and CI's arm64 leg does so under emulation).
if [[ $(uname -m) == i?86 || $(uname -m) == x86_64 ]]; then
  timed "portable model: configure" "${as_user[@]}" cmake --preset portable-solver
  timed "portable model: build" "${as_user[@]}" cmake --build --preset portable-solver
  timed "portable model: tests" "${as_user[@]}" ctest --preset portable-solver
fi
# The same suite under AddressSanitizer, LeakSanitizer and UBSan, then each
# fuzz target for a short while.
timed "sanitizers" "${as_user[@]}" env VELMORA_SANITIZE_GUI=1 bash scripts/run-sanitizer-tests.sh
timed "fuzzers" "${as_user[@]}" bash scripts/run-fuzzers.sh 15
