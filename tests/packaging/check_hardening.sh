#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Every program in the package built into DEB_DIR passes hardening-check:
# position independent, stack protector, fortified functions, read-only
# relocations bound at start, and (where the architecture has it) control
# flow protection, which the linker keeps only when every object linked in
# carries it.
# usage: check_hardening.sh HARDENING_CHECK DPKG_DEB DEB_DIR
set -euo pipefail
hardening_check=$1 dpkg_deb=$2 deb_dir=$3

debs=("$deb_dir"/velmora_*.deb)
[[ -f ${debs[0]} ]] || { echo "no velmora_*.deb in $deb_dir" >&2; exit 1; }
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
"$dpkg_deb" -x "${debs[0]}" "$tree"

status=0
for program in "$tree"/usr/bin/*; do
  "$hardening_check" "$program" || status=1
done
exit "$status"
