#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Draws the labelled right triangle that the main window shows beside its
# panels: 161 × 114 pixels, 24-bit colour, silver background, a bright green
# triangle with a black outline (right angle at the bottom right), the sides
# marked H, O and A and the angle at the bottom-left vertex marked "Ang".
# Rerun it after changing the drawing; the output is byte-for-byte stable.
#
# usage: scripts/make-triangle-diagram.sh [output.png]
# needs: ImageMagick's convert and the Liberation Sans font (fonts-liberation2)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
output="${1:-$here/../resources/triangle-diagram.png}"
font="${VELMORA_DIAGRAM_FONT:-/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf}"

if [[ ! -r "$font" ]]; then
  echo "make-triangle-diagram: font not found: $font (install fonts-liberation2)" >&2
  exit 1
fi

# Vertices: bottom-left (14,92), bottom-right (128,92), top-right (128,12).
# The outline and the arc are drawn without antialiasing so that they stay
# one crisp pixel wide; the letters are antialiased for legibility.
convert -size 161x114 'xc:rgb(192,192,192)' \
  +antialias \
  -fill 'rgb(0,255,0)' -stroke black -strokewidth 1 \
  -draw 'polygon 14,92 128,92 128,12' \
  -fill none -draw 'ellipse 14,92 22,22 325,360' \
  -antialias -stroke none -fill black -font "$font" -pointsize 14 \
  -annotate +60+45 'H' \
  -annotate +133+58 'O' \
  -annotate +66+108 'A' \
  -pointsize 12 -annotate +40+89 'Ang' \
  -strip -define png:exclude-chunks=date,time \
  "PNG24:$output"
