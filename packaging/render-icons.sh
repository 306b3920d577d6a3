#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Renders the PNG application icons from the scalable one, and the pixels
# the program carries for its windows: 8-bit RGBA, rows top to bottom,
# nothing else (velmora-<size>.rgba), which the windows take without
# decoding anything. Both are kept in the repository so that
# building needs no SVG renderer; run this again after changing velmora.svg
# (needs rsvg-convert from librsvg2-bin, and ImageMagick's convert).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# The sizes the desktop entry installs.
for size in 48 128; do
  rsvg-convert --width "$size" --height "$size" --format png \
    --output "$here/icons/velmora-$size.png" "$here/velmora.svg"
done
# The sizes the windows carry: title bars, task lists and window switchers
# that draw the window's own icon; desktops that know the program from its
# desktop entry take the installed icons instead.
for size in 48 64; do
  rsvg-convert --width "$size" --height "$size" --format png "$here/velmora.svg" |
    convert png:- -depth 8 "rgba:$here/icons/velmora-$size.rgba"
done
