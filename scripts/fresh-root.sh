#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Runs a command on a freshly made Debian system: a minimal root made with
# debootstrap from this machine's own apt source, entered with chroot. CI uses
# it to build and test on the other supported Debian release, and to install
# the .deb on a system that has none of the build dependencies.
#
#   scripts/fresh-root.sh [--suite bookworm|trixie|other] [--arch ARCH]
#                         [--clone REPO]... [--copy PATH]... [--out DIR] -- COMMAND
#   scripts/fresh-root.sh [--suite SUITE] [--arch ARCH] --prepare
#
# The suite is this machine's own release (Debian 12 on a Debian 12 machine,
# 13 on a 13 one) unless --suite names another; "other" is the supported
# release this machine is not (Debian 13 on a Debian 12 machine and the
# other way round). The architecture is this machine's unless --arch names
# another Debian architecture (arm64, say), whose programs then run under
# qemu: that needs qemu's emulator registered with the kernel
# (scripts/install-cross-deps.sh). --clone puts a git clone of REPO's
# committed HEAD at /srv/<name>, --copy a copy of PATH at /srv/<name>; COMMAND (a bash command
# line) then runs as root in /srv, with a clean environment (CI and VELMORA_*
# are passed on). With --out, what COMMAND leaves in /srv/out is copied to DIR
# afterwards, however it ends. The root is thrown away afterwards, and every
# mount made for it is undone, however the command ends. Run as root; needs
# debootstrap (scripts/install-deps.sh).
#
# The debootstrap base of each suite is kept under VELMORA_ROOT_CACHE
# (default /var/tmp/velmora-roots) and made again when missing or older than
# a week, or when the recipe that makes it (make_base below) has changed since;
# every run starts from a fresh copy of it. Runs side by side that
# need the same base wait for the one that makes it. --prepare only makes
# the base, so that CI can have it made while it builds. VELMORA_KEEP_ROOT=1
# keeps the used root for a look inside.
set -euo pipefail

suite=
arch=
clones=()
copies=()
out=
prepare=
while (($#)); do
  case $1 in
  --suite) suite=${2:?} && shift 2 ;;
  --arch) arch=${2:?} && shift 2 ;;
  --clone | --copy)
    [[ -e ${2:-} ]] || { echo "$0: $1: no such file or folder: '${2:-}'" >&2 && exit 2; }
    if [[ $1 == --clone ]]; then clones+=("$(readlink -f "$2")"); else copies+=("$(readlink -f "$2")"); fi
    shift 2
    ;;
  --out) out=$(readlink -m "${2:?}") && shift 2 ;;
  --prepare) prepare=1 && shift ;;
  --) shift && break ;;
  *) echo "usage: $0 [--suite SUITE] [--arch ARCH] [--clone REPO]... [--copy PATH]... [--out DIR] -- COMMAND" >&2 && exit 2 ;;
  esac
done
if [[ -z $prepare ]] && (($# != 1)); then
  echo "$0: give the command as one argument after --" >&2
  exit 2
fi
command=${1:-}
if ((EUID != 0)); then
  echo "$0: must run as root (debootstrap, mount and chroot)" >&2
  exit 1
fi

# The first archive this machine installs from, and its release.
machine_sources() {
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources
  else
    awk '/^deb / { print ($2 ~ /^\[/ ? $3 : $2); exit }' /etc/apt/sources.list
  fi
}
mirror=$(machine_sources)
if [[ -z $mirror ]]; then
  echo "$0: found no apt source in /etc/apt" >&2
  exit 1
fi
machine_suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
if [[ $suite == other ]]; then
  case $machine_suite in
  bookworm) suite=trixie ;;
  trixie) suite=bookworm ;;
  *)
    echo "$0: this machine is neither Debian 12 nor 13 ('$machine_suite'); name the suite" >&2
    exit 1
    ;;
  esac
fi
suite=${suite:-$machine_suite}
if [[ -z $suite ]]; then
  echo "$0: this machine names no release in /etc/os-release; give --suite" >&2
  exit 1
fi

# Another architecture's programs, debootstrap's second stage among them, run
# under qemu, registered with this machine's kernel.
if [[ -n $arch && $arch != "$(dpkg --print-architecture)" ]]; then
  bash "$(dirname "$0")/register-qemu.sh" "$arch"
fi

cache=${VELMORA_ROOT_CACHE:-/var/tmp/velmora-roots}
base=$cache/$suite${arch:+-$arch}

make_base() {
  command -v debootstrap >/dev/null || {
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
  }
  local new=$base.new
  rm -rf "$new" && mkdir -p "$new"
  echo "fresh-root: making a $suite base with debootstrap (log $base.log)"
  # Ahead of the builds beside it, as scripts/install-deps.sh goes.
  if ! nice -n -5 debootstrap --variant=minbase ${arch:+--arch="$arch"} "$suite" "$new" "$mirror" >"$base.log" 2>&1; then
    tail -20 "$base.log" >&2
    echo "$0: debootstrap $suite failed" >&2
    exit 1
  fi
  # The same archive as this machine: its own sources for its own release,
  # the main archive for another.
  if [[ $suite == "$machine_suite" && -f /etc/apt/sources.list.d/debian.sources ]]; then
    cp /etc/apt/sources.list.d/debian.sources "$new/etc/apt/sources.list.d/"
    rm -f "$new/etc/apt/sources.list"
  elif [[ $suite == "$machine_suite" ]]; then
    cp /etc/apt/sources.list "$new/etc/apt/sources.list"
  else
    printf 'deb %s %s main\n' "$mirror" "$suite" >"$new/etc/apt/sources.list"
  fi
  # Packages installed inside must not start services.
  printf '#!/bin/sh\nexit 101\n' >"$new/usr/sbin/policy-rc.d"
  chmod 755 "$new/usr/sbin/policy-rc.d"
  # A root lives for one command and is thrown away after it: dpkg need not
  # wait for each unpacked file to reach the disk, which the builds beside
  # it keep busy.
  echo force-unsafe-io >"$new/etc/dpkg/dpkg.cfg.d/throwaway-root"
  rm -rf "$base" && mv "$new" "$base"
  printf '%s\n' "$recipe" >"$base.recipe"
}
# A base made by an older recipe would carry what that recipe put there.
recipe=$(declare -f make_base | sha256sum | cut -d' ' -f1)
mkdir -p "$cache"
exec {lock}>"$base.lock"
flock "$lock"
if [[ ! -d $base ]] || [[ -n $(find "$base" -maxdepth 0 -mtime +7) ]] ||
  [[ $(cat "$base.recipe" 2>/dev/null) != "$recipe" ]]; then
  make_base
fi
flock -u "$lock"
[[ -z $prepare ]] || exit 0

root=$(mktemp -d /var/tmp/velmora-root.XXXXXX)
cleanup() {
  if [[ -n $out && -d $root/srv/out ]]; then
    mkdir -p "$out" && cp -a "$root/srv/out/." "$out/"
  fi
  # Processes left inside (an X server, say) would keep the mounts busy.
  local proc
  for proc in /proc/[0-9]*; do
    if [[ $(readlink "$proc/root" 2>/dev/null) == "$root" ]]; then
      kill -9 "${proc#/proc/}" 2>/dev/null || true
    fi
  done
  local mount
  for mount in "$root/tmp" "$root/dev" "$root/sys" "$root/proc"; do
    if mountpoint -q "$mount"; then umount -R "$mount" 2>/dev/null || umount -R -l "$mount"; fi
  done
  if grep -q " $root/" /proc/mounts; then
    echo "fresh-root: $root still has mounts; left in place" >&2
  elif [[ -z ${VELMORA_KEEP_ROOT:-} ]]; then
    rm -rf "$root"
  else
    echo "fresh-root: kept $root"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

cp -a "$base/." "$root/"
mkdir -p "$root/srv"
for repo in ${clones[@]+"${clones[@]}"}; do
  git clone -q "$repo" "$root/srv/$(basename "$repo")"
done
for path in ${copies[@]+"${copies[@]}"}; do
  cp -a "$path" "$root/srv/"
done
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
# The device tree, as a slave: nothing unmounted inside reaches this machine.
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
mount -t tmpfs tmpfs "$root/tmp"

environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
  LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive)
while IFS='=' read -r name _; do
  [[ $name == CI || $name == VELMORA_* ]] && environment+=("$name=${!name}")
done < <(env)

echo "fresh-root: $suite at $root: $command"
start=$SECONDS
status=0
chroot "$root" /usr/bin/env -i "${environment[@]}" bash -c "cd /srv && $command" || status=$?
echo "fresh-root: $suite: exit $status after $((SECONDS - start)) s"
exit "$status"
