#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Configures, builds and runs the test suite with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer (the "asan" preset, in
# build-asan/). Any report fails the test that triggered it. Left out are
# the packaging checks, which test installed files, not memory, and the tests
# that drive the real program on Xvfb (labels "xvfb" and "soak"): under ASan
# the X11 keyboard library (libxkbcommon-x11) reads past a buffer of its own
# while Qt connects to the server, before any code of ours runs, and the
# leak check at exit runs valgrind, which cannot run an ASan build. Our
# code's paths through the windows are covered offscreen. Left out too are
# the comparisons of the two arithmetic models over millions of random
# operands (label "differential"): the same code runs under ASan and UBSan
# in the fuzz target arithmetic_models (scripts/run-fuzzers.sh), where the
# instrumented million-operand runs would take most of the suite's time.
#
#   scripts/run-sanitizer-tests.sh [ctest arguments...]     e.g. -j2, -R Operations
#
# VELMORA_SANITIZE_GUI=1 builds and tests the window program too (Qt tests
# run on the offscreen platform; tests/lsan.supp holds the few known leak
# stacks, each explained). Without it the GUI is left out.
# VELMORA_ASAN_OPTIONS adds ASan options to those of the preset.
set -euo pipefail
cd "$(dirname "$0")/.."

gui=OFF
[[ ${VELMORA_SANITIZE_GUI:-0} != 1 ]] || gui=ON

cmake --preset asan -DVELMORA_BUILD_GUI="$gui"
cmake --build --preset asan

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [[ $gui == OFF ]]; then
  ctest --preset asan "$@"
  exit
fi
# Qt is built without frame pointers: only the slow unwinder gives the whole
# allocation stacks that the suppressions in tests/lsan.supp match, so the
# window tests (shell.*, windows.*) run with it. It costs every allocation a
# walk of the stack's unwind tables (the command's 100,000-case batch test
# took 4.5 times as long), so the solver's and the command's tests, which
# need no suppression, keep the fast one.
window_tests='^(shell|windows)\.'
status=0
ctest --preset asan -E "$window_tests" "$@" || status=$?
VELMORA_ASAN_OPTIONS=fast_unwind_on_malloc=0${VELMORA_ASAN_OPTIONS:+:$VELMORA_ASAN_OPTIONS} \
  ctest --preset asan -R "$window_tests" "$@" || status=$?
exit "$status"
