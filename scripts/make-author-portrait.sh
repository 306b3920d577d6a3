#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Draws the author window's picture, resources/author-portrait.jpg: a neutral
# drawn portrait placeholder of 132 x 130 pixels, written as JPEG. (The
# tool-credit picture is drawn by the build itself, for the build's tools:
# tools/credit.)
# Needs ImageMagick (Debian imagemagick).
# Usage: scripts/make-author-portrait.sh [output-folder]   (default: resources/)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/resources}"
mkdir -p "$out"

if command -v magick >/dev/null; then im=(magick); else im=(convert); fi

# Baseline JPEG without metadata, so a rerun gives the same bytes.
jpeg_options=(-strip -interlace none -sampling-factor 4:2:0 -quality 92)

# A stylised head and shoulders.
"${im[@]}" -size 132x130 gradient:'#dfe6ee-#b4c2d2' \
    -fill '#6d7f94' -stroke none \
    -draw 'ellipse 66,140 54,52 180,360' \
    -draw 'rectangle 56,72 76,92' \
    -fill '#7f91a6' -draw 'circle 66,50 66,24' \
    -fill none -stroke '#5a6b80' -strokewidth 2 -draw 'rectangle 1,1 130,128' \
    "${jpeg_options[@]}" "$out/author-portrait.jpg"

echo "wrote $out/author-portrait.jpg"
