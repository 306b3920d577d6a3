#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Renders the PNG application icons from the scalable one. The PNGs are kept
# in the repository so that building needs no SVG renderer; run this again
# after changing velmora.svg (needs rsvg-convert from librsvg2-bin).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
for size in 48 128; do
  rsvg-convert --width "$size" --height "$size" --format png \
    --output "$here/icons/velmora-$size.png" "$here/velmora.svg"
done
