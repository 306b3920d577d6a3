#!/usr/bin/env bash
# Draws the two pictures of the information windows and writes them as JPEG:
#   resources/author-portrait.jpg  132 x 130, a neutral drawn portrait placeholder
#   resources/tools-credit.jpg     445 x 342, the "about" screen of the tools that
#                                  build the program, with the versions read off
#                                  this machine
# Needs ImageMagick (Debian imagemagick), fontconfig and the Liberation fonts
# (fonts-liberation2), and the build tools whose versions it prints: g++,
# Qt 6 (qmake6 or pkg-config), the libjpeg headers and CMake.
# Usage: scripts/make-info-pictures.sh [output-folder]   (default: resources/)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/resources}"
mkdir -p "$out"

if command -v magick >/dev/null; then im=(magick); else im=(convert); fi

font_file() { fc-match -f '%{file}' "$1"; }
regular="$(font_file 'Liberation Sans:style=Regular')"
bold="$(font_file 'Liberation Sans:style=Bold')"

# Baseline JPEG without metadata, so a rerun gives the same bytes.
jpeg_options=(-strip -interlace none -sampling-factor 4:2:0 -quality 92)

# --- Versions of the tools, as installed here --------------------------------
gxx_version="$(g++ -dumpfullversion)"
if command -v qmake6 >/dev/null; then
    qt_version="$(qmake6 -query QT_VERSION)"
else
    qt_version="$(pkg-config --modversion Qt6Core)"
fi
jconfig="$(echo '#include <jconfig.h>' | cpp -H -o /dev/null 2>&1 | awk '/jconfig.h/ {print $2; exit}')"
jpeg_version="$(awk '/#define LIBJPEG_TURBO_VERSION / {print $3}' "$jconfig")"
cmake_version="$(cmake --version | awk 'NR == 1 {print $3}')"
for v in gxx_version qt_version jpeg_version cmake_version; do
    [[ -n "${!v}" ]] || { echo "make-info-pictures: could not read $v" >&2; exit 1; }
done

# --- The portrait placeholder: a stylised head and shoulders -------------------
"${im[@]}" -size 132x130 gradient:'#dfe6ee-#b4c2d2' \
    -fill '#6d7f94' -stroke none \
    -draw 'ellipse 66,140 54,52 180,360' \
    -draw 'rectangle 56,72 76,92' \
    -fill '#7f91a6' -draw 'circle 66,50 66,24' \
    -fill none -stroke '#5a6b80' -strokewidth 2 -draw 'rectangle 1,1 130,128' \
    "${jpeg_options[@]}" "$out/author-portrait.jpg"

# --- The tool-credit picture: an "about" screen --------------------------------
rows=()
row() { # baseline-y name version description
    rows+=(-fill '#1f3a5f' -font "$bold" -pointsize 17 -annotate "+36+$1" "$2")
    rows+=(-fill '#000000' -font "$regular" -pointsize 17 -annotate "+200+$1" "$3")
    rows+=(-fill '#505050' -font "$regular" -pointsize 12 -annotate "+36+$(($1 + 17))" "$4")
}
row 118 'C++' "g++ $gxx_version" 'Compilador de GNU, C++20'
row 164 'Qt 6' "$qt_version" 'Ventanas, controles y recursos (Qt Widgets)'
row 210 'libjpeg' "libjpeg-turbo $jpeg_version" 'Lectura de las imágenes JPEG'
row 256 'CMake' "$cmake_version" 'Configuración y compilación del proyecto'

"${im[@]}" -size 445x342 xc:'#ece9e2' \
    -fill '#1f3a5f' -draw 'rectangle 0,0 444,64' \
    -fill '#ffffff' -font "$bold" -pointsize 24 -annotate +24+34 'Velmora' \
    -fill '#c9d6e6' -font "$regular" -pointsize 14 -annotate +24+54 \
    'Herramientas con las que se ha hecho este programa' \
    -fill '#1f3a5f' -font "$bold" -pointsize 13 -annotate +36+92 'Herramienta' \
    -annotate +200+92 'Versión' \
    -stroke '#9aa6b4' -strokewidth 1 -draw 'line 36,100 408,100' -stroke none \
    "${rows[@]}" \
    -stroke '#9aa6b4' -draw 'line 36,296 408,296' -stroke none \
    -fill '#505050' -font "$regular" -pointsize 12 \
    -annotate +36+318 'Versiones leídas de la máquina en la que se generó esta imagen.' \
    -fill none -stroke '#1f3a5f' -strokewidth 1 -draw 'rectangle 0,0 444,341' \
    "${jpeg_options[@]}" "$out/tools-credit.jpg"

echo "wrote $out/author-portrait.jpg and $out/tools-credit.jpg"
echo "  g++ $gxx_version, Qt $qt_version, libjpeg-turbo $jpeg_version, CMake $cmake_version"
