#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Builds and tests Velmora on the supported Debian release this machine is
# not (Debian 13 on a Debian 12 machine, 12 on a 13 one), as CI does, from
# the release's source tarball (scripts/make-source-tarball.sh) of the
# committed HEAD: a freshly made root of that release gets the tarball and
# its build dependencies (scripts/install-deps.sh suite); then, with the
# network taken away and no git, the tarball is unpacked, built with the
# default preset and its test suite run. The .deb built there then comes out
# of that root and is installed, run and purged on another fresh root of
# that release (scripts/test-deb-install.sh). Run as root.
#
#   scripts/test-other-release.sh [--suite bookworm|trixie]
#
# --suite runs the same on the release named instead (this machine's own, to
# check the tarball offline there too).
set -euo pipefail
cd "$(dirname "$0")/.."

suite=other
if [[ ${1:-} == --suite ]]; then suite=$2; fi
out=$(mktemp -d)
source_folder=$(mktemp -d)
trap 'rm -rf "$out" "$source_folder"' EXIT
tarball=$(bash scripts/make-source-tarball.sh "$source_folder")
name=$(basename "$tarball" .tar.xz)

source scripts/timed.sh
TIMED_PREFIX="other release"

# Inside, each step's time is printed as the test command prints it. A
# minimal root has no xz to unpack with; the
# packages come from the tarball's own list; everything after runs in a
# network namespace of its own, with only a loopback device.
timed "packages, build and suite" bash scripts/fresh-root.sh --suite "$suite" --copy "$tarball" --out "$out" -- \
  "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq xz-utils >/dev/null &&
   tar -xf $name.tar.xz && rm $name.tar.xz && cd $name && source scripts/timed.sh &&
   TIMED_PREFIX='other release' &&
   timed packages bash scripts/install-deps.sh suite &&
   unshare --net bash -c '
     ip link set lo up 2>/dev/null || true
     source scripts/timed.sh && TIMED_PREFIX=\"other release, offline\" &&
     timed configure cmake --preset default &&
     timed build cmake --build --preset default &&
     timed suite ctest --preset default -j \$(nproc)' &&
   mkdir -p /srv/out && cp build/tests/packaging/deb/velmora_*.deb /srv/out/"
timed "the .deb on a fresh root" bash scripts/test-deb-install.sh --suite "$suite" "$out"
