#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Builds the web page, build-web/velmora.html: one file holding the page and
# its engine (the solver and velmora-solve's batch compiled to WebAssembly
# with Debian's Emscripten), which opens from disk or any web server.
#
#   scripts/build-web.sh
#
# As root it first installs what is missing (scripts/install-deps.sh web);
# as another user the packages must be there. GMP and MPFR are built for
# WebAssembly once from Debian's own sources, at the versions of the
# machine's libgmp-dev and libmpfr-dev, and kept in a cache
# (scripts/build-wasm-libs.sh). Each step's wall and processor time is
# printed as it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/timed.sh

if ((EUID == 0)); then
  timed "web page: packages" bash scripts/install-deps.sh web
fi
libs=$(mktemp)
trap 'rm -f "$libs"' EXIT
# The script's last line is the prefix it built or found.
# shellcheck disable=SC2016 # $1 is the inner shell's: the file it writes to
timed "web page: GMP and MPFR for WebAssembly" sh -c 'bash scripts/build-wasm-libs.sh >"$1"' _ "$libs"
timed "web page: configure" cmake --preset web -DVELMORA_WASM_LIBS="$(tail -n 1 "$libs")" >/dev/null
timed "web page: build" cmake --build --preset web

page=build-web/velmora.html
echo "web: $page: $(stat -c %s "$page") bytes, $(gzip -9 <"$page" | wc -c) gzipped"
