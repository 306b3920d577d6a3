#!/usr/bin/env bash
# Cross-builds Velmora for other Debian architectures and tests the builds
# on this machine under qemu's user-mode emulator:
#
#   arm64  the whole program with the CMake preset arm64: the test suite
#          (solver, command, the windows offscreen and on a virtual display,
#          packaging), then the arm64 .deb installed and run on a freshly made
#          arm64 Debian root; with --solver-only, the solver and the command
#          alone (preset arm64-solver), with their tests;
#   s390x  the solver and the command with the preset s390x, whose tests then
#          run on a big-endian machine.
#
#   scripts/cross-build.sh [--fresh-root] [--solver-only] [--release-archive]
#                          [--deb-out DIR] [arm64] [s390x]
#
# With no architecture named, both. CI runs --fresh-root --solver-only: the
# window under emulation, its build and the arm64 root for its .deb take
# more than CI's time on a 2-core machine; the whole arm64 leg is run by
# hand (see docs/DEVELOPING.md, Other architectures). Run as root from a checkout: it installs
# the cross tools and the target's libraries (scripts/install-cross-deps.sh)
# into the system it runs on. --fresh-root leaves this machine alone: the
# script then runs itself on a clone of the committed HEAD in a freshly made
# Debian root (scripts/fresh-root.sh), as CI runs it, with --release-archive:
# that root then installs from the release's own archive alone, without its
# security and update suites, so that every architecture's packages are of
# one version (Debian 12's long-term security archive updates amd64 and
# arm64 but not s390x, whose libraries then cannot be installed beside
# this machine's). Give --release-archive only in a root of its own.
# --deb-out copies the arm64 .deb to DIR instead of testing it here; with
# --fresh-root the package comes out of the build's root so, and this
# machine installs it on a fresh arm64 root (scripts/test-deb-install.sh),
# rather than make that root inside the other one with no cached base there.
set -euo pipefail
cd "$(dirname "$0")/.."

fresh_root=
solver_only=
release_archive=
deb_out=
architectures=()
while (($#)); do
  case $1 in
  --fresh-root) fresh_root=1 ;;
  --solver-only) solver_only=1 ;;
  --release-archive) release_archive=1 ;;
  --deb-out) deb_out=$(readlink -m "${2:?}") && shift ;;
  arm64 | s390x) architectures+=("$1") ;;
  *)
    echo "usage: $0 [--fresh-root] [--solver-only] [--release-archive] [--deb-out DIR] [arm64] [s390x]" >&2
    exit 2
    ;;
  esac
  shift
done
((${#architectures[@]})) || architectures=(arm64 s390x)

if [[ -n $fresh_root ]]; then
  # qemu registered on this machine, not only inside the root: registrations
  # made through the root's own binfmt_misc mount would go with it, and the
  # arm64 .deb's root below needs them too.
  bash scripts/register-qemu.sh "${architectures[@]}"
  name=$(basename "$PWD")
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
  bash scripts/fresh-root.sh --clone . --out "$out" -- \
    "cd $name && bash scripts/cross-build.sh --release-archive --deb-out /srv/out ${solver_only:+--solver-only} ${architectures[*]}"
  if [[ -z $solver_only && " ${architectures[*]} " == *" arm64 "* ]]; then
    start=$SECONDS
    bash scripts/test-deb-install.sh --arch arm64 "$out"
    echo "cross-build: arm64: the .deb on a fresh arm64 Debian root: $((SECONDS - start)) s"
  fi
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

timed() {
  local what=$1 start=$SECONDS
  shift
  "$@"
  echo "cross-build: $what: $((SECONDS - start)) s"
}

timed "cross tools and libraries" bash scripts/install-cross-deps.sh ${solver_only:+--solver-only} "${architectures[@]}"
for arch in "${architectures[@]}"; do
  preset=$arch
  [[ -z $solver_only || $arch != arm64 ]] || preset=arm64-solver
  timed "$preset: configure" cmake --preset "$preset"
  timed "$preset: build" cmake --build --preset "$preset"
  timed "$preset: tests under qemu" ctest --preset "$preset"
  if [[ -n $solver_only ]]; then
    continue
  elif [[ $arch == arm64 && -n $deb_out ]]; then
    mkdir -p "$deb_out" && cp build-arm64/tests/packaging/deb/velmora_*.deb "$deb_out/"
  elif [[ $arch == arm64 ]]; then
    timed "arm64: the .deb on a fresh arm64 Debian root" ctest --preset arm64-deb-install
  fi
done
