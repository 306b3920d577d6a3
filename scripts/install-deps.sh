#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Installs the Debian packages and the locale that building, running and
# testing Velmora need, skipping whatever is already present. Run as root on
# Debian 12 (bookworm) or Debian 13 (trixie).
#
#   scripts/install-deps.sh        everything: build, run, every test, packaging, CI
#   scripts/install-deps.sh run    only what building and running the program needs
#   scripts/install-deps.sh suite  what the default build and its test suite need:
#                                  all but the sanitizer and fuzz builds' clang and
#                                  the load test's stress-ng (CI's other release)
#   scripts/install-deps.sh solver only what building and testing the solver and
#                                  velmora-solve needs, without the windows
#                                  (the cross builds' roots, which add the
#                                  target's own libraries)
#   scripts/install-deps.sh web    only what building the web page
#                                  (scripts/build-web.sh) and testing it needs
set -euo pipefail

# An install is one sequential step that whatever follows waits for; where
# builds run beside it (CI's legs, each in a root of its own), it goes ahead
# of them, which can wait: on a busy 2-core machine it otherwise waits far
# longer for the processor than for the network.
if ((EUID == 0)) && [[ -z ${VELMORA_INSTALL_AHEAD:-} ]]; then
  export VELMORA_INSTALL_AHEAD=1
  exec nice -n -5 bash "$0" "$@"
fi

mode=${1:-all}
case $mode in
all | run | suite | solver | web) ;;
*)
  echo "usage: $0 [run|suite|solver|web]" >&2
  exit 2
  ;;
esac

# "a|b" takes the first of the two that the release has.
run_packages=(
  # build
  cmake ninja-build g++
  # libraries
  qt6-base-dev qt6-base-dev-tools libjpeg-dev nlohmann-json3-dev
  # the portable 80-bit arithmetic (where there is no x87 unit, and on x86 the
  # tests and benchmarks that compare it with the x87)
  libmpfr-dev libgmp-dev
  # run time: the UI fonts (the X11 platform plugin comes with Qt's libqt6gui6);
  # the build letters the tool-credit picture in Liberation Sans
  fonts-liberation2 fonts-dejavu-core
  # run time: Qt's own words (the boxes' buttons, the fields' context menus)
  # in the user's language
  qt6-translations-l10n
)
# The solver and the command with their tests: no Qt, no fonts, no display.
solver_packages=(
  cmake ninja-build g++ nlohmann-json3-dev libmpfr-dev libgmp-dev libgtest-dev
  # the build's Debian architecture (dpkg-architecture), which Debian 13's
  # crossbuild-essential no longer brings with it (12's did, by dpkg-cross)
  dpkg-dev
  # the command's batch tests and the batch compared across builds; the
  # decimal-separator tests' es_ES.UTF-8 locale
  python3 locales
)
# The web page: Debian's Emscripten, and GMP and MPFR built for WebAssembly
# from their Debian sources (unpacked by dpkg-source, configure made afresh
# by the autotools as Debian's builds do) at the versions of the machine's
# own; its tests run the engine under Node against the native command, the
# libraries against the machine's (gcc), and the page in Chromium.
web_packages=(
  cmake ninja-build python3 emscripten nodejs nlohmann-json3-dev libmpfr-dev libgmp-dev
  dpkg-dev xz-utils make m4 autoconf automake libtool gcc
  chromium fonts-liberation2 imagemagick
)
packages=(
  "${run_packages[@]}"
  # test and benchmark libraries
  libgtest-dev libbenchmark-dev
  # tests: locales, a virtual display and an X input driver
  locales xvfb xauth xdotool x11-utils imagemagick
  # end-to-end test under a window manager
  openbox
  # end-to-end test: the controls found by their accessible names, over the
  # AT-SPI accessibility bus on a session bus of the test's own
  at-spi2-core dbus-daemon python3-gi gir1.2-atspi-2.0
  # the announcement test: dbus-send starts the accessibility bus before it
  dbus-bin
  # end-to-end test and start-up benchmark: clipboard reader, X client headers, GNU time
  xclip libxcb1-dev time python3
  # readability test: dark colour schemes (GTK platform theme, Adwaita style)
  qt6-gtk-platformtheme adwaita-qt6
  # leak check at exit
  valgrind
  # what the Orca screen reader says of the window, run with no speech
  # server (it lists what it would speak in its debug output); its
  # recommended speech synthesizer and braille helper are not needed
  orca
  # packaging: validators, the .deb's library scan (dpkg-shlibdeps and file),
  # man page lint, icon rendering, lintian, and debootstrap for the fresh
  # Debian roots that the .deb is installed on and CI builds in, with git to
  # clone the project into them
  desktop-file-utils appstream dpkg-dev file mandoc librsvg2-bin lintian debootstrap git
  # the shipped programs' hardening (hardening-check) and every file's
  # licence (reuse lint)
  devscripts reuse
)
# Beyond the default suite (a fifth of the download on Debian 13):
if [[ $mode == all ]]; then
  packages+=(
    # fuzzing and sanitizer builds: clang with libFuzzer (the unversioned
    # runtime package where the release has one), and stack symbolization
    clang "libclang-rt-dev|libclang-rt-14-dev" llvm
    # the suite run again and again on a machine kept busy on every core
    # (scripts/test-under-load.sh)
    stress-ng
    # the package built twice, differently, and compared
    # (scripts/check-reproducible.sh): a shifted clock, and a report of what
    # differs when the two do
    faketime diffoscope-minimal
    # the web page and its tests
    "${web_packages[@]}"
  )
fi
# tests of the window under KDE's Breeze style (light and dark): Breeze and
# the Plasma platform theme that loads it, built for Qt 6 from Debian 13 on;
# Debian 12 has only their Qt 5 builds, which Velmora cannot use
release=$(. /etc/os-release && echo "${VERSION_ID:-}") # none on testing and unstable
if [[ -z $release || ${release%%.*} -ge 13 ]]; then
  packages+=(kde-style-breeze plasma-integration)
fi
# the house style's checks (tests/style), part of the default suite where
# they run: with Debian 12's LLVM
if [[ $release == 12* && $mode != solver ]]; then
  packages+=(clang-format clang-tidy)
fi
[[ $mode == run ]] && packages=("${run_packages[@]}")
[[ $mode == solver ]] && packages=("${solver_packages[@]}")
[[ $mode == web ]] && packages=("${web_packages[@]}")

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}
available() {
  [[ -n $(apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: \([^(].*\)$/\1/p') ]]
}

missing=()
for entry in "${packages[@]}"; do
  IFS='|' read -ra choices <<<"$entry"
  found=
  for p in "${choices[@]}"; do installed "$p" && found=1 && break; done
  [[ -n $found ]] || missing+=("$entry")
done

if ((${#missing[@]})); then
  if ((EUID != 0)); then
    echo "$0: these packages are missing; run as root (sudo) to install them: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  chosen=()
  for entry in "${missing[@]}"; do
    IFS='|' read -ra choices <<<"$entry"
    pick=
    for p in "${choices[@]}"; do available "$p" && pick=$p && break; done
    if [[ -z $pick ]]; then
      echo "$0: no package of '$entry' exists in this release's archive" >&2
      exit 1
    fi
    chosen+=("$pick")
  done
  apt-get install -y -qq --no-install-recommends "${chosen[@]}"
fi

# The tests switch between a "." and a "," decimal separator by locale.
if [[ $mode != run && $mode != web ]] && ! locale -a 2>/dev/null | grep -qi '^es_ES\.utf-\?8$'; then
  sed -i 's/^# *\(es_ES.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^es_ES.UTF-8 UTF-8' /etc/locale.gen || echo 'es_ES.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
fi
