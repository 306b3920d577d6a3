#!/usr/bin/env bash
# Installs the Debian 12 packages and the locale that building, running and
# testing Velmora need, skipping whatever is already present. Run as root.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config clang-format
  # libraries
  qt6-base-dev qt6-base-dev-tools libjpeg-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # run time: the X11 platform plugin and the UI fonts
  qt6-qpa-plugins fonts-liberation2 fonts-dejavu-core
  # tests: locales, a virtual display and an X input driver
  locales xvfb xauth xdotool x11-utils imagemagick
  # end-to-end test under a window manager
  openbox
  # end-to-end test and start-up benchmark: clipboard reader, X client headers, GNU time
  xclip libxcb1-dev time python3
  # packaging: validators, the .deb's library scan, man page lint, icon rendering
  desktop-file-utils appstream dpkg-dev mandoc librsvg2-bin
  # fuzzing and sanitizer builds: clang with libFuzzer, and stack symbolization
  clang libclang-rt-14-dev llvm
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests switch between a "." and a "," decimal separator by locale.
if ! locale -a 2>/dev/null | grep -qi '^es_ES\.utf-\?8$'; then
  sed -i 's/^# *\(es_ES.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^es_ES.UTF-8 UTF-8' /etc/locale.gen || echo 'es_ES.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
fi
