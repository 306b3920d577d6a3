#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# GMP and MPFR built for WebAssembly (scripts/build-wasm-libs.sh) compute what
# the machine's own libmpfr-dev and libgmp-dev compute: wasm_libs_probe.c,
# built with emcc against the WebAssembly prefix and run under node, and built
# with gcc against the system's libraries, must print byte-identical answers
# (MPFR's functions at 64-bit precision, the doubles nearest to them, a large
# GMP product, and the libraries' versions and patches).
#
#   tests/web/wasm_libs_test.sh [PREFIX]
#
# PREFIX is the libraries' prefix; without it, scripts/build-wasm-libs.sh is
# run for it (a cached build is reused at once, a cold one takes minutes).
# Missing emcc, node or gcc is a skip (exit 77) where CI is not set.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

for tool in emcc node gcc; do
  if ! command -v "$tool" >/dev/null; then
    [[ -n ${CI-} ]] || { echo "SKIP: no $tool" >&2 && exit 77; }
    echo "no $tool" >&2
    exit 1
  fi
done

prefix=${1:-$(bash "$here/../../scripts/build-wasm-libs.sh" | tail -n 1)}
for file in include/gmp.h include/mpfr.h lib/libgmp.a lib/libmpfr.a; do
  [[ -f $prefix/$file ]] || { echo "no $file in '$prefix'" >&2 && exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# emcc's optimizing link needs Debian's node-acorn, which a node from
# elsewhere does not find by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The WebAssembly inlined in the JavaScript (as the engine has it), the
# stack checked so that GMP's and MPFR's stack buffers cannot overrun it
# unnoticed, and the heap free to grow for the large product.
emcc -O2 -Wall -I"$prefix/include" "$here/wasm_libs_probe.c" \
  "$prefix/lib/libmpfr.a" "$prefix/lib/libgmp.a" \
  -sSINGLE_FILE=1 -sSTACK_OVERFLOW_CHECK=2 -sALLOW_MEMORY_GROWTH=1 -o "$work/probe.js"
gcc -O2 -Wall "$here/wasm_libs_probe.c" -lmpfr -lgmp -o "$work/probe"

node "$work/probe.js" >"$work/wasm" || { echo "the WebAssembly probe failed: exit $?" >&2 && exit 1; }
"$work/probe" >"$work/native" || { echo "the native probe failed: exit $?" >&2 && exit 1; }

limb_bits() { sed -n 's/^#define GMP_LIMB_BITS *\([0-9]*\).*/\1/p' "$1"; }
native_gmp_h=$(echo '#include <gmp.h>' | gcc -E -M - | grep -o '/[^ ]*gmp\.h' | head -n 1)
echo "$(head -n 1 "$work/wasm") (WebAssembly, GMP_LIMB_BITS $(limb_bits "$prefix/include/gmp.h"))"
echo "$(head -n 1 "$work/native") (native, GMP_LIMB_BITS $(limb_bits "$native_gmp_h"))"
if ! cmp -s "$work/wasm" "$work/native"; then
  echo "the answers differ (< WebAssembly, > native), first lines:" >&2
  diff "$work/wasm" "$work/native" | head -n 20 | cut -c 1-200 >&2
  exit 1
fi
echo "$(wc -l <"$work/native") lines, the same $(sha256sum <"$work/native" | cut -d' ' -f1) from both"
