#!/usr/bin/env bash
# Installs a built .deb on a freshly made Debian root as a user would, runs
# both programs, purges it and checks that the system is as it was before
# (tests/packaging/deb_install.sh, run inside the root by
# scripts/fresh-root.sh). Run as root (debootstrap, mount and chroot).
#
#   scripts/test-deb-install.sh [--suite SUITE] DEB_DIR
#
# DEB_DIR holds one velmora_*.deb. The root is of this machine's own release
# unless --suite names another (as scripts/fresh-root.sh takes it): a package
# installs on the release it was built on.
set -euo pipefail
cd "$(dirname "$0")/.."

suite=()
if [[ ${1:-} == --suite ]]; then
  suite=(--suite "${2:?}")
  shift 2
fi
if (($# != 1)); then
  echo "usage: $0 [--suite SUITE] DEB_DIR" >&2
  exit 2
fi
shopt -s nullglob
debs=("$1"/velmora_*.deb)
if ((${#debs[@]} != 1)); then
  echo "$0: expected one package in $1, found: ${debs[*]:-none}" >&2
  exit 1
fi
exec bash scripts/fresh-root.sh "${suite[@]}" --copy "${debs[0]}" \
  --copy tests/packaging/deb_install.sh -- "bash deb_install.sh $(basename "${debs[0]}")"
