#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Installs what cross-building Velmora for another Debian architecture and
# testing it here under emulation needs, on top of scripts/install-deps.sh
# (which it runs first; with --solver-only in its solver mode): the
# architecture added to dpkg, Debian's cross compilers, the target's
# libraries as :<arch> packages beside this machine's own, and qemu's
# user-mode emulator registered with the kernel
# (binfmt_misc), so that the target's programs run here. Run as root on
# Debian 12 or 13, on an x86-64 machine or any other.
#
#   scripts/install-cross-deps.sh arm64     the whole program (CMake preset arm64)
#   scripts/install-cross-deps.sh armhf     the same for 32-bit ARM (preset armhf)
#   scripts/install-cross-deps.sh s390x     the solver and the command (preset s390x;
#                                           ppc64el and riscv64 the same)
#   scripts/install-cross-deps.sh --solver-only arm64
#                                           the solver and the command (arm64-solver)
#
# riscv64 is a release architecture from Debian 13 on: Debian 12's archive
# has no riscv64 libraries, so it is set up on Debian 13 only.
#
# The :<arch> packages replace nothing of this machine's own only where every
# library involved is co-installable; Debian 12's and 13's are. Still, a
# machine others build on is better left alone: run this in a root of its
# own (scripts/fresh-root.sh, as scripts/cross-build.sh does under CI).
set -euo pipefail

# An install is one sequential step that whatever follows waits for; where
# builds run beside it (CI's legs, each in a root of its own), it goes ahead
# of them, which can wait: on a busy 2-core machine it otherwise waits far
# longer for the processor than for the network.
if ((EUID == 0)) && [[ -z ${VELMORA_INSTALL_AHEAD:-} ]]; then
  export VELMORA_INSTALL_AHEAD=1
  exec nice -n -5 bash "$0" "$@"
fi
cd "$(dirname "$0")/.."

solver_only=
if [[ ${1:-} == --solver-only ]]; then
  solver_only=1
  shift
fi
if (($# == 0)); then
  echo "usage: $0 [--solver-only] arm64|armhf|s390x|ppc64el|riscv64..." >&2
  exit 2
fi
if ((EUID != 0)); then
  echo "$0: must run as root (dpkg, apt-get and binfmt_misc)" >&2
  exit 1
fi

# This machine's own tools and libraries: for the solver alone, only what
# its build and tests need (no Qt, no display, no packaging tools).
bash scripts/install-deps.sh ${solver_only:+solver}

packages=()
for arch in "$@"; do
  case $arch in
  arm64 | armhf | s390x | ppc64el) ;;
  riscv64)
    if [[ $(. /etc/os-release && echo "$VERSION_CODENAME") == bookworm ]]; then
      echo "$0: Debian 12's archive has no riscv64 libraries; set riscv64 up on Debian 13" \
        "(scripts/cross-build.sh --fresh-root makes a Debian 13 root for it)" >&2
      exit 2
    fi
    ;;
  *)
    echo "$0: no cross build is set up for '$arch' (arm64, armhf, s390x, ppc64el, riscv64)" >&2
    exit 2
    ;;
  esac
  if [[ ($arch == arm64 || $arch == armhf) && -z $solver_only ]]; then
    # The whole program with its tests and benchmarks.
    libraries=(libstdc++6 qt6-base-dev libjpeg-dev libmpfr-dev libgmp-dev
      libgtest-dev libgmock-dev libbenchmark-dev)
  else
    # The solver and the command line with their tests.
    libraries=(libstdc++6 libmpfr-dev libgmp-dev libgtest-dev libgmock-dev)
  fi
  dpkg --add-architecture "$arch"
  # The cross compiler links against its own copy of the C library; the
  # target's libstdc++6 (with libc6) is the run time of the programs under
  # the emulator.
  packages+=("crossbuild-essential-$arch" "${libraries[@]/%/:$arch}")
done

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq

# The target's C library must be the very version of this machine's: Debian
# installs the architectures' builds of one library side by side only then.
# They part where an archive updates some architectures only, as Debian 12's
# long-term security archive does (amd64, arm64, armhf and i386).
native_libc=$(dpkg-query -W -f='${Version}' "libc6:$(dpkg --print-architecture)")
for arch in "$@"; do
  target_libc=$(apt-cache policy "libc6:$arch" | sed -n 's/^ *Candidate: //p')
  if [[ $target_libc != "$native_libc" ]]; then
    echo "$0: the archive's libc6:$arch is $target_libc, this machine's libc6 is $native_libc;" \
      "the two cannot be installed together. Cross-build on a system installed from" \
      "the release's own archive alone (scripts/cross-build.sh --fresh-root makes one)." >&2
    exit 1
  fi
done
apt-get install -y -qq --no-install-recommends "${packages[@]}"

# qemu registered with the kernel (where this machine registered it already,
# as CI does before it makes any root, that registration is used).
bash scripts/register-qemu.sh "$@"
# The target's dynamic loader, run as a program, shows that the kernel hands
# the target's programs to the emulator.
for arch in "$@"; do
  triplet=$(dpkg-architecture -a "$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
  loader=$(compgen -G "/usr/lib/$triplet/ld*.so.[0-9]" | head -1 || true)
  if [[ -z $loader ]] || ! "$loader" --version >/dev/null 2>&1; then
    echo "$0: this machine does not run $arch programs through qemu (binfmt_misc)" >&2
    exit 1
  fi
done
