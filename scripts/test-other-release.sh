#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Builds and tests Velmora on the supported Debian release this machine is
# not (Debian 13 on a Debian 12 machine, 12 on a 13 one), as CI does: a
# freshly made root of that release gets a clone of the committed HEAD, its
# build dependencies (scripts/install-deps.sh suite), the default build and test
# suite; the .deb built there then comes out of that root and is installed,
# run and purged on another fresh root of that release
# (scripts/test-deb-install.sh). Run as root.
set -euo pipefail
cd "$(dirname "$0")/.."

name=$(basename "$PWD")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

source scripts/timed.sh
TIMED_PREFIX="other release"

# Inside, each step's time is printed as the test command prints it.
timed "packages, build and suite" bash scripts/fresh-root.sh --suite other --clone . --out "$out" -- \
  "cd $name && source scripts/timed.sh && TIMED_PREFIX='other release' &&
   timed packages bash scripts/install-deps.sh suite &&
   timed configure cmake --preset default &&
   timed build cmake --build --preset default &&
   timed suite ctest --preset default -j \$(nproc) &&
   mkdir -p /srv/out && cp build/tests/packaging/deb/velmora_*.deb /srv/out/"
timed "the .deb on a fresh root" bash scripts/test-deb-install.sh --suite other "$out"
