#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Installs a built .deb on a freshly made Debian root as a user would, runs
# both programs, purges it and checks that the system is as it was before
# (tests/packaging/deb_install.sh, run inside the root by
# scripts/fresh-root.sh). Run as root (debootstrap, mount and chroot).
#
#   scripts/test-deb-install.sh [--suite SUITE] [--arch ARCH] DEB_DIR
#
# DEB_DIR holds one velmora_*.deb. The root is of this machine's own release
# and architecture unless --suite or --arch names another (as
# scripts/fresh-root.sh takes them): a package installs on the release and
# the architecture it was built for (a cross build's under qemu).
set -euo pipefail
cd "$(dirname "$0")/.."

root_options=()
while [[ ${1:-} == --suite || ${1:-} == --arch ]]; do
  root_options+=("$1" "${2:?}")
  shift 2
done
if (($# != 1)); then
  echo "usage: $0 [--suite SUITE] [--arch ARCH] DEB_DIR" >&2
  exit 2
fi
shopt -s nullglob
debs=("$1"/velmora_*.deb)
if ((${#debs[@]} != 1)); then
  echo "$0: expected one package in $1, found: ${debs[*]:-none}" >&2
  exit 1
fi
exec bash scripts/fresh-root.sh ${root_options[@]+"${root_options[@]}"} --copy "${debs[0]}" \
  --copy tests/packaging/deb_install.sh -- "bash deb_install.sh $(basename "${debs[0]}")"
