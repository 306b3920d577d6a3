#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Installs what is missing, builds Velmora, then either starts the program
# ("run") or runs every test ("test"). Run from anywhere, on Debian 12 or 13.
#
# run   installs only what building and running the program needs, builds
#       the programs alone (no tests, no benchmarks) in build-run/ and starts
#       the window.
# test  installs everything, builds with the default preset in build/ and
#       runs the suite, the .deb on a fresh root of this machine's own
#       Debian release, the package built again and compared byte for byte
#       (scripts/check-reproducible.sh), on x86 the solver's and the command's tests again
#       with the portable arithmetic in place of the x87 unit
#       (build-portable-solver/), the suite with sanitizers (build-asan/),
#       the fuzzers (build-fuzz/), and the web page (build-web/velmora.html,
#       scripts/build-web.sh): its engine's answers to the command's batch
#       under Node, and the page in Chromium.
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

# Each step's wall and processor time is printed as it ends.
source scripts/timed.sh

timed "packages" bash scripts/install-deps.sh
timed "configure" "${as_user[@]}" cmake --preset default
timed "build" "${as_user[@]}" cmake --build --preset default

# The other configurations are built while the suite runs, whose window
# tests leave the processor idle much of the time; the suite is made to hold
# on a busy machine. Their tests run after it. They are built at a lower
# priority (nice 10), so that they take the time that the suite, and in CI
# the other legs' package installs, tests and builds, leave idle, rather
# than making those wait.
x86=
[[ $(uname -m) == i?86 || $(uname -m) == x86_64 ]] && x86=1
other_builds() {
  # Where the default build runs the x87 unit, the solver's and the
  # command's tests once more with the model that machines without one run
  # (the windows only pass its texts on; `ctest --preset portable` runs the
  # whole suite on it, and the arm64 builds do so under emulation).
  if [[ -n $x86 ]]; then
    timed "portable model: build" nice -n 10 "${as_user[@]}" \
      sh -c 'cmake --preset portable-solver >/dev/null && cmake --build --preset portable-solver'
  fi
  # The suite under AddressSanitizer, LeakSanitizer and UBSan, and the fuzz
  # targets.
  timed "sanitizers: build" nice -n 10 "${as_user[@]}" \
    sh -c 'cmake --preset asan -DVELMORA_BUILD_GUI=ON >/dev/null && cmake --build --preset asan'
  timed "fuzzers: build" nice -n 10 "${as_user[@]}" \
    sh -c 'cmake --preset fuzz >/dev/null && cmake --build --preset fuzz'
}
builds_log=$(mktemp)
web_log=$(mktemp)
trap 'rm -f "$builds_log" "$web_log"' EXIT
chmod a+r "$builds_log" "$web_log"
other_builds >"$builds_log" 2>&1 &
builds=$!
# The web page (its packages are installed with the others) is built beside
# them: on a new machine most of it is the configure scripts of GMP and MPFR
# for WebAssembly, which keep one processor busy at most, and the tests of
# the other configurations need not wait for it.
timed "web page: build" nice -n 10 "${as_user[@]}" bash scripts/build-web.sh >"$web_log" 2>&1 &
web_build=$!

# The tests that need no display run side by side, one a processor; those
# on a display (and the soak) are marked to run alone.
jobs=$(nproc)
suite=0
timed "test suite" "${as_user[@]}" ctest --preset default -j "$jobs" || suite=$?
# The suite built the .deb (packaging.build_deb), which root installs, runs
# and purges on a freshly made root of this machine's release (what `ctest
# --preset deb-install` runs, without writing into build/ as root). That is
# mostly waiting for apt and the network, so it runs beside the tests below.
deb=0
deb_log=$(mktemp)
trap 'rm -f "$builds_log" "$web_log" "$deb_log"' EXIT
if ((suite == 0)); then
  timed "the .deb on a fresh root" bash scripts/test-deb-install.sh build/tests/packaging/deb \
    >"$deb_log" 2>&1 &
  deb_test=$!
fi

built=0
wait "$builds" || built=$?
grep '^setup: ' "$builds_log" || true
if ((built != 0)); then
  cat "$builds_log"
  echo "setup: the other configurations did not build" >&2
fi

others=0
# The package built again from a copy of the source, as differently as this
# machine allows (path, clock, time zone, locale, umask, user, host name,
# jobs), must be the suite's byte for byte.
if ((suite == 0)); then
  timed "the package built again, reproducibly" \
    "${as_user[@]}" bash scripts/check-reproducible.sh --reference build/tests/packaging/deb/velmora_*.deb || others=1
fi
if ((suite == 0 && built == 0)); then
  if [[ -n $x86 ]]; then
    timed "portable model: tests" "${as_user[@]}" ctest --preset portable-solver -j "$jobs" || others=1
  fi
  timed "sanitizers: tests" "${as_user[@]}" env VELMORA_SANITIZE_GUI=1 \
    bash scripts/run-sanitizer-tests.sh -j "$jobs" || others=1
  timed "fuzzers" "${as_user[@]}" bash scripts/run-fuzzers.sh 15 || others=1
fi
web_built=0
wait "$web_build" || web_built=$?
grep '^setup: ' "$web_log" || true
if ((web_built != 0)); then
  cat "$web_log"
  echo "setup: the web page did not build" >&2
  others=1
elif ((suite == 0)); then
  timed "web page: tests" "${as_user[@]}" ctest --preset web -j "$jobs" || others=1
fi

if ((suite == 0)); then
  wait "$deb_test" || deb=$?
  # Its log only when it failed; its time line always.
  if ((deb != 0)); then cat "$deb_log"; else grep '^setup: ' "$deb_log"; fi
fi
((suite == 0 && deb == 0 && built == 0 && others == 0))
