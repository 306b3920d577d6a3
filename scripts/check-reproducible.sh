#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Builds the Debian package again from a copy of this source, as differently
# as this machine allows, and checks that it is byte for byte the same.
#
#   scripts/check-reproducible.sh                   two builds, compared
#   scripts/check-reproducible.sh --reference DEB   one build, compared with DEB
#
# The two builds differ in:
#   - the source folder's path and its length (the build folder is build/
#     inside it in both, where the preset puts it: the compiler records the
#     headers that generated code, moc's, includes by relative paths as they
#     are written, and those depend on where the build lies in the source);
#   - the clock: the second runs a year and a month ahead under faketime;
#   - the time zone (UTC / America/Lima) and the locale (C / es_ES.UTF-8,
#     or C.UTF-8 where that is not installed);
#   - the umask (022 / 002);
#   - the user: run as root, the second build is an unprivileged user's;
#   - the host name (run as root, the second build has its own);
#   - the number of parallel jobs (2 / 3).
# Both take SOURCE_DATE_EPOCH from the last commit, as the build does when it
# is not set. --reference takes the .deb of a build of this checkout made the
# ordinary way (CI: the test suite's, in build/tests/packaging/deb).
# The package's programs are built alone (no tests, no benchmarks).
# When the packages differ, diffoscope (if installed) shows where.
# Needs: cmake, ninja, Qt and the other build dependencies; faketime and
# diffoscope for the full check (scripts/install-deps.sh all).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
reference=""
while (($#)); do
  case $1 in
    --reference) reference=$(realpath "$2"); shift 2 ;;
    *) echo "usage: $0 [--reference DEB]" >&2; exit 2 ;;
  esac
done

say() { echo "reproducible: $*"; }
# On disk, as a build tree is: CPack stages the package where it writes it,
# and CMake 3.31's (Debian 13's) counts the staged folders' own sizes into
# the package's Installed-Size, which on a tmpfs (/tmp on Debian 13, and in
# the fresh roots) are smaller than on ext4.
work=$(mktemp -d /var/tmp/velmora-reproducible.XXXXXX)
trap '[[ -n ${VELMORA_KEEP_BUILDS:-} ]] || rm -rf "$work"' EXIT
chmod 755 "$work"

SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
export SOURCE_DATE_EPOCH

# The work tree's files as they stand (committed or not; nothing git ignores),
# without git.
copy_source() {
  mkdir -p "$1"
  git -C "$root" ls-files -z --cached --others --exclude-standard | (cd "$root" && tar --null -T - -cf -) | tar -xf - -C "$1"
}

# The locale for the second build: Spanish where it is installed (the suite's
# packages generate it: scripts/install-deps.sh).
varied_locale() {
  if locale -a 2>/dev/null | grep -qi '^es_ES\.utf-\?8$'; then echo es_ES.UTF-8; else echo C.UTF-8; fi
}

# Configures, builds and packages SOURCE in its folder BUILD into OUT with
# JOBS parallel jobs; the environment and the caller's wrappers give the
# variation.
build_package() {
  local source=$1 build=$2 out=$3 jobs=$4
  cd "$source" &&
    cmake --preset default -B "$build" -DBUILD_TESTING=OFF -DVELMORA_BUILD_BENCHMARKS=OFF >/dev/null &&
    cmake --build "$build" -j "$jobs" >/dev/null &&
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null &&
    rm -rf "$out/_CPack_Packages"
}
export -f build_package

if [[ -z $reference ]]; then
  say "first build: $work/velmora (root's umask 022, UTC, C, 2 jobs)"
  copy_source "$work/velmora"
  (umask 022 && TZ=UTC LC_ALL=C LANG=C build_package "$work/velmora" build "$work/first" 2)
  reference=$(ls "$work"/first/velmora_*.deb)
fi

other="$work/an-other-checkout-of-the-source"
copy_source "$other"
mkdir -p "$work/second"
locale=$(varied_locale)
varied=(env TZ=America/Lima LANG="$locale" LC_ALL="$locale" HOME="$work/home")
mkdir -p "$work/home"
description="TZ America/Lima, $locale, umask 002, 3 jobs"
if command -v faketime >/dev/null; then
  varied+=(faketime -f +395d)
  description+=", the clock 395 days ahead"
else
  description+=", the clock as it is (faketime is not installed)"
fi
if ((EUID == 0)); then
  chown -R nobody:nogroup "$work/home" "$other" "$work/second"
  description+=", user nobody, host name velmora-other-host"
fi
say "second build: $other ($description)"
second_build=(bash -c 'umask 002 && "$@"' bash "${varied[@]}"
  bash -c 'build_package "$@"' bash "$other" build "$work/second" 3)
if ((EUID == 0)); then
  unshare --uts bash -c 'hostname velmora-other-host && exec "$@"' bash \
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "${second_build[@]}"
else
  "${second_build[@]}"
fi
second=$(ls "$work"/second/velmora_*.deb)

if cmp -s "$reference" "$second"; then
  say "the same bytes: $(basename "$second"), sha256 $(sha256sum <"$second" | cut -c1-16)…"
  exit 0
fi
say "the packages differ: $reference and $second"
if command -v diffoscope >/dev/null; then
  diffoscope --no-progress --max-report-size 200000 "$reference" "$second" || true
fi
exit 1
