#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Renders the PNG application icons from the scalable one, and from each PNG
# its pixels as the program carries them: 8-bit RGBA, rows top to bottom,
# nothing else (velmora-<size>.rgba), which the program's windows take
# without decoding anything. Both are kept in the repository so that
# building needs no SVG renderer; run this again after changing velmora.svg
# (needs rsvg-convert from librsvg2-bin, and ImageMagick's convert).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
for size in 48 128; do
  rsvg-convert --width "$size" --height "$size" --format png \
    --output "$here/icons/velmora-$size.png" "$here/velmora.svg"
  convert "$here/icons/velmora-$size.png" -depth 8 "rgba:$here/icons/velmora-$size.rgba"
done
