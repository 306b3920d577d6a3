#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Writes the release's source tarball, velmora-<version>.tar.xz: exactly the
# files of the committed HEAD under velmora-<version>/, each stamped with the
# commit's time, so that the same commit always gives the same bytes. What
# it unpacks to builds and passes `ctest --preset default` with no network
# and no git (the build then dates the package by the changelog's top entry).
# The version is the one project(VERSION) in CMakeLists.txt gives.
#
# usage: scripts/make-source-tarball.sh [OUTPUT-FOLDER]   (default: the current folder)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out=$(realpath "${1:-.}")
version=$(sed -n '/^project(/,/)/s/^ *VERSION \([0-9.]*\)$/\1/p' "$root/CMakeLists.txt")
[[ $version ]] || { echo "make-source-tarball: no VERSION in CMakeLists.txt's project()" >&2; exit 1; }
if [[ -n $(git -C "$root" status --porcelain --untracked-files=no) ]]; then
  echo "make-source-tarball: note: uncommitted changes are not in the tarball" >&2
fi

name=velmora-$version
git -C "$root" archive --format=tar --prefix="$name/" HEAD | xz -9 --threads=1 >"$out/$name.tar.xz"
echo "$out/$name.tar.xz"
