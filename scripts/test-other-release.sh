#!/usr/bin/env bash
# Builds and tests Velmora on the supported Debian release this machine is
# not (Debian 13 on a Debian 12 machine, 12 on a 13 one), as CI does: a
# freshly made root of that release gets a clone of the committed HEAD, its
# build dependencies (scripts/install-deps.sh), the default build and test
# suite; the .deb built there then comes out of that root and is installed,
# run and purged on another fresh root of that release
# (scripts/test-deb-install.sh). Run as root.
set -euo pipefail
cd "$(dirname "$0")/.."

name=$(basename "$PWD")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

start=$SECONDS
bash scripts/fresh-root.sh --suite other --clone . --out "$out" -- \
  "cd $name && bash scripts/install-deps.sh && cmake --preset default &&
   cmake --build --preset default && ctest --preset default &&
   mkdir -p /srv/out && cp build/tests/packaging/deb/velmora_*.deb /srv/out/"
echo "other release: build and suite: $((SECONDS - start)) s"

start=$SECONDS
bash scripts/test-deb-install.sh --suite other "$out"
echo "other release: the .deb on a fresh root: $((SECONDS - start)) s"
