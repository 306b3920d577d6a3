#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Makes this machine run other architectures' programs through qemu's
# user-mode emulator: installs qemu-user-static and binfmt-support when
# missing, mounts the kernel's binfmt_misc when it is not mounted, and
# enables qemu's entry for each architecture named. Then checks each entry
# and says what is wrong if one cannot be used. Run as root.
#
#   scripts/register-qemu.sh arm64 s390x ...
#
# The registrations belong to the binfmt_misc mount they were made through:
# on current kernels they go when the last mount of it goes. A root made
# with scripts/fresh-root.sh mounts binfmt_misc of its own only where this
# machine has none, and so loses its registrations with the root; registered
# here, on the machine, they hold for every root made after. qemu's entries
# carry the F flag, so the emulator is opened now and runs the target's
# programs inside roots that have no qemu of their own.
set -euo pipefail

if (($# == 0)); then
  echo "usage: $0 ARCH..." >&2
  exit 2
fi
if ((EUID != 0)); then
  echo "$0: must run as root (apt-get and binfmt_misc)" >&2
  exit 1
fi

# Debian's architecture names against qemu's.
emulator_of() {
  case $1 in
  arm64) echo aarch64 ;;
  armhf | armel) echo arm ;;
  ppc64el) echo ppc64le ;;
  i386) echo i386 ;;
  *) echo "$1" ;;
  esac
}

missing=()
for package in qemu-user-static binfmt-support; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
binfmt=/proc/sys/fs/binfmt_misc
if [[ ! -e $binfmt/register ]]; then
  mount -t binfmt_misc binfmt_misc "$binfmt" || {
    echo "$0: cannot mount binfmt_misc on $binfmt: this machine cannot run other" \
      "architectures' programs (a container without the right to mount it?)" >&2
    exit 1
  }
fi
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

for arch in "$@"; do
  entry=$binfmt/qemu-$(emulator_of "$arch")
  if [[ ! -e $entry ]]; then
    update-binfmts --enable "qemu-$(emulator_of "$arch")" || true
  fi
  if [[ ! -e $entry ]]; then
    echo "$0: the kernel has no entry $entry after update-binfmts;" \
      "is qemu-user-static installed?" >&2
    exit 1
  fi
  if ! grep -qx enabled "$entry"; then
    echo "$0: the kernel's entry $entry is there but disabled; enable it: echo 1 >$entry" >&2
    exit 1
  fi
  if ! grep -q '^flags:.*F' "$entry"; then
    echo "$0: $entry lacks the F flag, so roots without qemu inside cannot use it;" \
      "remove it (echo -1 >$entry) and run this again" >&2
    exit 1
  fi
done
