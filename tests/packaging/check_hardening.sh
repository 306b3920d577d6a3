#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Every program in the package built into DEB_DIR passes hardening-check:
# position independent, stack protector, fortified functions, read-only
# relocations bound at start, and the processor's own control-flow
# protection, which the linker keeps only when every object linked in
# carries it: CET's IBT and shadow stack on x86-64 (cmake/Hardening.cmake),
# branch target identification and pointer authentication on arm64.
# hardening-check asks for both kinds of every program (Debian 13's; Debian
# 12's asks for CET alone), so the kind of the program's processor is
# checked and the other left out; processors with neither (armhf, s390x,
# ppc64el, riscv64) leave out both.
# usage: check_hardening.sh HARDENING_CHECK DPKG_DEB DEB_DIR
set -euo pipefail
hardening_check=$1 dpkg_deb=$2 deb_dir=$3

debs=("$deb_dir"/velmora_*.deb)
[[ -f ${debs[0]} ]] || { echo "no velmora_*.deb in $deb_dir" >&2; exit 1; }
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
"$dpkg_deb" -x "${debs[0]}" "$tree"

# Whether this hardening-check (a Perl script) checks arm64's branch
# protection, and so takes --nobranchprotection: Debian 13's does.
knows_branch_protection=
grep -q nobranchprotection "$hardening_check" && knows_branch_protection=1

status=0
for program in "$tree"/usr/bin/*; do
  machine=$(LC_ALL=C readelf -h "$program" | sed -n 's/^ *Machine: *//p')
  left_out=()
  case $machine in
    *X86-64* | *80386*)
      [[ -z $knows_branch_protection ]] || left_out+=(--nobranchprotection)
      ;;
    *AArch64*)
      left_out+=(--nocfprotection)
      [[ -n $knows_branch_protection ]] ||
        echo "note: this hardening-check does not check arm64's branch protection"
      ;;
    *)
      left_out+=(--nocfprotection)
      [[ -z $knows_branch_protection ]] || left_out+=(--nobranchprotection)
      ;;
  esac
  "$hardening_check" "${left_out[@]}" "$program" || status=1
done
exit "$status"
