#!/bin/sh
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Fails, naming the places, when a source of ours is not laid out as
# clang-format lays it out (.clang-format). Run from the source tree.
#   check_format.sh CLANG_FORMAT
set -eu
find src tests tools bench fuzz -name '*.cpp' -o -name '*.h' | sort |
  xargs "$1" --dry-run -Werror
