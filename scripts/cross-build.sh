#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Cross-builds Velmora for other Debian architectures and tests the builds
# on this machine under qemu's user-mode emulator:
#
#   arm64, armhf  the whole program with the CMake preset of its name: the
#          test suite (solver, command, the windows offscreen and on a
#          virtual display, packaging), then its .deb installed and run on a
#          freshly made Debian root of that architecture; with --solver-only,
#          the solver and the command alone (preset arm64-solver,
#          armhf-solver), with their tests;
#   s390x, ppc64el, riscv64  the solver and the command with the preset of
#          its name, with their tests (s390x's on a big-endian machine).
#
# Every build then answers the batch of scripts/compare-batch.sh (100,000
# cases), and the outputs' digests must all be the same.
#
#   scripts/cross-build.sh [--fresh-root] [--solver-only] [--release-archive]
#                          [--deb-out DIR] [--digests FILE] [ARCH...]
#
# With no architecture named, all five. CI runs --fresh-root --solver-only:
# the windows under emulation, their builds and the roots for their .debs
# take more than CI's time on a 2-core machine; the whole leg is run by hand
# (see docs/DEVELOPING.md, Other architectures). Run as root from a
# checkout: it installs the cross tools and the target's libraries
# (scripts/install-cross-deps.sh) into the system it runs on. --fresh-root
# leaves this machine alone: the script then runs itself on a clone of the
# committed HEAD in freshly made Debian roots (scripts/fresh-root.sh), as CI
# runs it, with --release-archive: a root then installs from the release's
# own archive alone, without its security and update suites, so that every
# architecture's packages are of one version (Debian 12's long-term security
# archive updates amd64 and arm64 but not s390x, whose libraries then cannot
# be installed beside this machine's). Give --release-archive only in a root
# of its own. riscv64 is a release architecture from Debian 13 on (Debian
# 12's archive has no riscv64 libraries): on a Debian 12 machine it is built
# in a Debian 13 root of its own, beside the other one. --deb-out copies the
# whole program's .deb to DIR instead of testing it here; with --fresh-root
# the packages come out of the build's root so, and this machine installs
# them on fresh roots of their architectures (scripts/test-deb-install.sh),
# rather than make those roots inside the other one with no cached base
# there. --digests appends the batch digests ("sha256 name seconds") to FILE.
set -euo pipefail
cd "$(dirname "$0")/.."

fresh_root=
solver_only=
release_archive=
deb_out=
digests=
architectures=()
while (($#)); do
  case $1 in
  --fresh-root) fresh_root=1 ;;
  --solver-only) solver_only=1 ;;
  --release-archive) release_archive=1 ;;
  --deb-out) deb_out=$(readlink -m "${2:?}") && shift ;;
  --digests) digests=$(readlink -m "${2:?}") && shift ;;
  arm64 | armhf | s390x | ppc64el | riscv64) architectures+=("$1") ;;
  *)
    echo "usage: $0 [--fresh-root] [--solver-only] [--release-archive] [--deb-out DIR]" \
      "[--digests FILE] [arm64] [armhf] [s390x] [ppc64el] [riscv64]" >&2
    exit 2
    ;;
  esac
  shift
done
((${#architectures[@]})) || architectures=(arm64 armhf s390x ppc64el riscv64)

# Each step's wall and processor time is printed as it ends; its status is
# returned, and the callers go on past a failure.
source scripts/timed.sh

whole_program() { [[ -z $solver_only && ($1 == arm64 || $1 == armhf) ]]; }

if [[ -n $fresh_root ]]; then
  # qemu registered on this machine, not only inside the roots: registrations
  # made through a root's own binfmt_misc mount would go with it, and the
  # .debs' roots below need them too.
  bash scripts/register-qemu.sh "${architectures[@]}"
  # The architectures by the release whose root builds them.
  machine_suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  declare -A by_suite
  for arch in "${architectures[@]}"; do
    suite=$machine_suite
    [[ $arch != riscv64 || $machine_suite != bookworm ]] || suite=trixie
    by_suite[$suite]+=" $arch"
  done
  name=$(basename "$PWD")
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
  in_root() {
    local suite=$1
    bash scripts/fresh-root.sh --suite "$suite" --clone . --out "$out/$suite" -- \
      "cd $name && bash scripts/cross-build.sh --release-archive --deb-out /srv/out \
        --digests /srv/out/digests ${solver_only:+--solver-only}${by_suite[$suite]}" \
      >"$out/$suite.log" 2>&1
  }
  # The roots side by side: much of each is waiting for apt and the network.
  declare -A root_pids
  for suite in "${!by_suite[@]}"; do
    timed "the $suite root:${by_suite[$suite]}" in_root "$suite" &
    root_pids[$suite]=$!
  done
  status=0
  for suite in "${!by_suite[@]}"; do
    wait "${root_pids[$suite]}" || status=1
    echo "---- cross-build: the $suite root:${by_suite[$suite]} ----"
    cat "$out/$suite.log"
  done
  ((status == 0)) || exit "$status"
  for arch in "${architectures[@]}"; do
    whole_program "$arch" || continue
    mkdir -p "$out/deb-$arch"
    cp "$out"/*/velmora_*_"$arch".deb "$out/deb-$arch/"
    timed "$arch: the .deb on a fresh $arch Debian root" \
      bash scripts/test-deb-install.sh --arch "$arch" "$out/deb-$arch"
  done
  expect=()
  for file in "$out"/*/digests; do expect+=(--expect "$file"); done
  [[ -z $digests ]] || cat "$out"/*/digests >>"$digests"
  timed "the batch compared across the roots" bash scripts/compare-batch.sh "${expect[@]}"
  exit 0
fi

if [[ -n $release_archive ]]; then
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources)
  else
    mirror=$(awk '/^deb / { print ($2 ~ /^\[/ ? $3 : $2); exit }' /etc/apt/sources.list)
  fi
  release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  rm -f /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list
  echo "deb $mirror $release main" >/etc/apt/sources.list
fi

timed "cross tools and libraries" bash scripts/install-cross-deps.sh ${solver_only:+--solver-only} "${architectures[@]}"
# One architecture's failure does not keep the others from being tried.
programs=()
failed=()
for arch in "${architectures[@]}"; do
  preset=$arch
  [[ -z $solver_only || ($arch != arm64 && $arch != armhf) ]] || preset=$arch-solver
  if ! timed "$preset: configure" cmake --preset "$preset" ||
    ! timed "$preset: build" cmake --build --preset "$preset"; then
    failed+=("$arch")
    continue
  fi
  programs+=("$arch=build-$preset/src/cli/velmora-solve")
  timed "$preset: tests under qemu" ctest --preset "$preset" || failed+=("$arch")
  if ! whole_program "$arch"; then
    continue
  elif [[ -n $deb_out ]]; then
    mkdir -p "$deb_out" && cp "build-$arch"/tests/packaging/deb/velmora_*.deb "$deb_out/"
  else
    timed "$arch: the .deb on a fresh $arch Debian root" ctest --preset "$arch-deb-install" ||
      failed+=("$arch")
  fi
done
if ((${#programs[@]})); then
  timed "the batch on every build" bash scripts/compare-batch.sh \
    ${digests:+--record "$digests"} "${programs[@]}" || failed+=(batch)
fi
if ((${#failed[@]})); then
  echo "cross-build: failed: ${failed[*]}" >&2
  exit 1
fi
