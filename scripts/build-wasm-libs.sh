#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Builds static GMP and MPFR for WebAssembly with Debian's Emscripten, for the
# web engine: its portable 80-bit arithmetic falls back on MPFR (4.2 or later,
# for mpfr_exp2m1), as the native build's does. The libraries are built from
# Debian's own source packages (Debian's patches applied) of exactly the
# versions of the machine's installed libgmp-dev and libmpfr-dev, so that the
# web engine computes with the same GMP and MPFR as the native build.
#
#   scripts/build-wasm-libs.sh
#
# The libraries go to a prefix of their own in a cache,
#
#   ${VELMORA_WASM_LIBS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora/wasm-libs}/
#       EMSCRIPTEN-gmpGMP-mpfrMPFR     (e.g. 3.1.6-gmp6.2.1+dfsg1-1.1-mpfr4.2.0-1)
#
# which is complete only once its stamp file (written last) is there: a run
# that finds it complete, made by this same script, builds nothing; an edit
# of the script (other than of its comments) makes the prefix again. The prefix is the last line printed
# on standard output (give it to CMake as CMAKE_PREFIX_PATH and
# CMAKE_FIND_ROOT_PATH); each step's time, and GMP's limb size, go to standard
# error; the build's own output goes to a log beside the prefix (PREFIX.log).
#
# The sources come through an apt configuration of the script's own (deb-src
# lines made from the machine's apt sources, with lists and cache in a
# temporary folder), so the system's apt configuration and lists stay as they
# are, and it runs as any user. A version that the archive no longer has (a
# machine not upgraded since) cannot be fetched: apt says so, and the script
# stops. Packages it needs (emscripten, dpkg-dev for dpkg-source, the
# autotools that Debian's builds regenerate configure with, libgmp-dev and
# libmpfr-dev themselves) are installed when run as root; as any other user
# it names the missing ones and stops. Runs on Debian 12 (Emscripten 3.1.6)
# and Debian 13 (3.1.69).
set -euo pipefail
# The recipe: this script without its comments.
recipe=$(grep -v '^[[:space:]]*#' "$0" | sha256sum | cut -c 1-16)
cd "$(dirname "$0")/.."

if (($#)); then
  echo "usage: $0" >&2
  exit 2
fi

# Each step's wall and processor time, printed as it ends (to standard error
# here: standard output carries the prefix alone).
# shellcheck source=/dev/null # scripts/timed.sh: timed
source scripts/timed.sh

say() { echo "build-wasm-libs: $*" >&2; }

# ---- what this machine has, and what the libraries need ---------------------

needed_packages=(
  emscripten
  # dpkg-source, to unpack the source packages with Debian's patches
  dpkg-dev
  # Debian's builds make configure and the Makefiles afresh (dh_autoreconf),
  # as GMP's patches change configure.ac and Makefile.am; GMP's configure
  # needs m4 (its tables' generators, which run on this machine, are
  # compiled by Emscripten's own clang, which emconfigure gives as HOST_CC)
  make m4 autoconf automake libtool
  # the versions to build, and what the engine's native build uses
  libgmp-dev libmpfr-dev
)
installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}
# One dpkg-query for all (a run that reuses its build takes a fraction of a
# second, half of it in these queries when made one by one).
present=$(dpkg-query -W -f='${db:Status-Abbrev}${Package}\n' "${needed_packages[@]}" 2>/dev/null || true)
missing=()
for package in "${needed_packages[@]}"; do
  grep -qx "ii *$package" <<<"$present" || missing+=("$package")
done
if ((${#missing[@]})); then
  if ((EUID != 0)); then
    say "these packages are missing; run as root (sudo) to install them, or install them: ${missing[*]}"
    exit 1
  fi
  timed "install ${missing[*]}" bash -c 'export DEBIAN_FRONTEND=noninteractive &&
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "$@" >/dev/null' \
    install "${missing[@]}" >&2
fi

# The source package and its version that each installed binary package was
# built from (a binary-only upload's "+b1" is not in the source's version).
source_of() { dpkg-query -W -f='${source:Package} ${source:Version}\n' "$1"; }
read -r gmp_source gmp_version < <(source_of libgmp-dev)
read -r mpfr_source mpfr_version < <(source_of libmpfr-dev)
if dpkg --compare-versions "$mpfr_version" lt 4.2; then
  say "libmpfr-dev is $mpfr_version; the engine needs MPFR 4.2 or later (mpfr_exp2m1)"
  exit 1
fi

# Emscripten's version, read from its own folder (emcc --version takes half
# a second of Python).
emscripten_root=$(dirname "$(readlink -f "$(command -v emcc)")")
if [[ -r $emscripten_root/emscripten-version.txt ]]; then
  emscripten_version=$(tr -d '"[:space:]' <"$emscripten_root/emscripten-version.txt")
else
  emscripten_version=$(emcc --version | sed -n '1s/.*) \([0-9][0-9.]*\).*/\1/p')
fi

# The prefix's name holds the versions without their epochs (no colons in a
# path that may end up in a colon-separated list); nothing else differs.
cache_root=${VELMORA_WASM_LIBS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora/wasm-libs}
prefix=$cache_root/$emscripten_version-gmp${gmp_version#*:}-mpfr${mpfr_version#*:}
stamp=$prefix/velmora-wasm-libs.stamp

limb_bits() { sed -n 's/^#define GMP_LIMB_BITS *\([0-9]*\).*/\1/p' "$prefix/include/gmp.h"; }

reuse() {
  say "reused: Emscripten $emscripten_version, $gmp_source $gmp_version, $mpfr_source $mpfr_version; gmp.h: GMP_LIMB_BITS $(limb_bits)"
  echo "$prefix"
  exit 0
}

complete() { [[ -f $stamp ]] && grep -qx "recipe $recipe" "$stamp"; }
complete && reuse

# One build of a prefix at a time: a run that waited for another's build
# finds it complete and reuses it.
mkdir -p "$cache_root"
exec 9>"$prefix.lock"
flock 9
complete && reuse
[[ ! -f $stamp ]] || say "$prefix was made by another version of this script"
rm -rf "$prefix"

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-wasm-libs.XXXXXX")
trap 'rm -rf "$work"' EXIT
log=$prefix.log
: >"$log"
say "building Emscripten $emscripten_version, $gmp_source $gmp_version, $mpfr_source $mpfr_version into $prefix (log: $log)"

# A step, timed, its output in the log; on a failure, the end of the step's
# output is shown.
step() {
  local what=$1 before
  shift
  before=$(wc -l <"$log")
  if ! timed "$what" logged "$@" >&2; then
    say "$what failed; the end of its output in $log:"
    tail -n "+$((before + 1))" "$log" | tail -n 40 >&2
    trap - EXIT
    say "the sources and build trees are kept in $work"
    exit 1
  fi
}
logged() {
  echo "==== $*" >>"$log"
  "$@" >>"$log" 2>&1
}
in_dir() { (cd "$1" && shift && "$@"); }

# ---- the sources: Debian's source packages through a private apt ------------

# deb-src entries for every archive the machine installs from: one-line
# entries ("deb [options] URI SUITE COMPONENT...") and deb822 stanzas
# ("Types: deb", written again with the stanza's own Signed-By, which may be
# a key inline) alike.
write_source_entries() {
  local list parts file
  eval "$(apt-config shell list Dir::Etc::SourceList/f parts Dir::Etc::SourceParts/d)"
  local one_line=()
  [[ -f $list ]] && one_line+=("$list")
  for file in "${parts%/}"/*.list; do [[ -f $file ]] && one_line+=("$file"); done
  if ((${#one_line[@]})); then
    sed -n 's/^[[:space:]]*deb\(-src\)\?[[:space:]]\+/deb-src /p' "${one_line[@]}" |
      sort -u >"$apt/sources.list"
  fi
  for file in "${parts%/}"/*.sources; do
    [[ -f $file ]] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
      /(^|\n)Types:[^\n]*deb/ { sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' \
      "$file" >"$apt/sources.list.d/$(basename "$file")"
  done
}

apt=$work/apt
mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
write_source_entries
apt_options=(
  -o "Dir::Etc::SourceList=$apt/sources.list"
  -o "Dir::Etc::SourceParts=$apt/sources.list.d"
  -o "Dir::State::Lists=$apt/lists"
  -o "Dir::Cache=$apt/cache"
)
download=$work/download
mkdir -p "$download"
# As root, apt downloads as its unprivileged user _apt, which must be able to
# reach the private lists and write the downloads.
if ((EUID == 0)) && id _apt >/dev/null 2>&1; then
  chmod 755 "$work"
  chown -R _apt "$apt/lists" "$download"
fi

# An archive that has no sources (a third-party one with binaries alone)
# fails its part of the update; that is left to apt-get source to report,
# should the packages' versions then not be found.
update_lists() {
  apt-get "${apt_options[@]}" update || echo "(some archives did not update; going on)"
}
download_source() {
  in_dir "$download" apt-get "${apt_options[@]}" -o APT::Get::Only-Source=true \
    source --download-only "$1=$2"
}
# A mirror may lack one file of a source package (this workplace's lacks
# mpfr4_4.2.2-1.debian.tar.xz, Debian 13's). Then the upstream tarball alone
# is fetched, checked against the checksum of the archive's Sources index as
# apt checks it, and built without Debian's part: its patch series is empty
# for mpfr4 (4.2.0-1 and its predecessors), and wasm_libs_test.sh compares
# the library's version and applied patches with the machine's own.
download_upstream_only() {
  local uri file hash
  while read -r uri file _ hash; do
    [[ $file == *.orig.tar.* ]] || continue
    /usr/lib/apt/apt-helper "${apt_options[@]}" download-file "${uri//\'/}" "$download/$file" "$hash"
    mkdir -p "$work/$1"
    tar -xf "$download/$file" -C "$work/$1" --strip-components=1
    touch "$work/$1.upstream-only"
    return 0
  done < <(apt-get "${apt_options[@]}" -o APT::Get::Only-Source=true --print-uris source "$1=$2")
  return 1
}
step "sources: apt lists (deb-src)" update_lists
for package in "$gmp_source=$gmp_version" "$mpfr_source=$mpfr_version"; do
  if ! timed "sources: ${package%%=*} ${package#*=}" logged download_source "${package%%=*}" "${package#*=}" >&2; then
    say "${package%%=*}: the source package is incomplete on this mirror; building its upstream tarball without Debian's part"
    step "sources: ${package%%=*} upstream tarball" download_upstream_only "${package%%=*}" "${package#*=}"
  fi
done

# apt has checked every downloaded file against the checksums of the
# archive's Sources index, which the archive's Release file (checked with
# the archive key of the sources entry) vouches for: that is what proves the
# files are Debian's. The .dsc's own signature is the uploader's, which
# dpkg-source checks only against the keyrings of Debian's developers
# (package debian-keyring, large and seldom installed) or the user's own
# trusted keys; without them it says it cannot verify it, which is no
# doubt cast on the files.
unpack() {
  in_dir "$download" dpkg-source -x "$1_${2#*:}.dsc" "$work/$1" 2>&1 | tee "$work/$1.unpacked"
}
say_signature() {
  local doubt
  if grep -q 'Good signature' "$work/$1.unpacked"; then
    say "$1: the uploader's signature of the .dsc verified"
  else
    doubt=$(grep -i -m 1 'verify' "$work/$1.unpacked" || echo 'no signature check reported')
    say "$1: the uploader's signature of the .dsc not verified (${doubt#dpkg-source: }$(installed debian-keyring || echo '; debian-keyring is not installed')); every file's checksum verified by apt against the archive's signed Release file"
  fi
}
for package in "$gmp_source=$gmp_version" "$mpfr_source=$mpfr_version"; do
  [[ ! -e $work/${package%%=*}.upstream-only ]] || continue
  step "sources: unpack ${package%%=*}" unpack "${package%%=*}" "${package#*=}"
  say_signature "${package%%=*}"
done
gmp_dir=$work/$gmp_source
mpfr_dir=$work/$mpfr_source

# ---- the builds ---------------------------------------------------------------

# Emscripten's optimizing link runs JavaScript tools that need Debian's
# node-acorn, in /usr/share/nodejs: Debian's node looks there, a node from
# elsewhere (NodeSource's, say) does not, and GMP's configure would then take
# every optimizing link for a broken compiler and fall back to "-g -O2".
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# --host=none is GMP's portable C, and --disable-assembly keeps out any
# processor's assembly; the limb is then the C long, 32 bits on wasm32.
# GMP's portable C makes each two-limb product of four half-limb products
# (four i32.mul), not of one 64-bit long long multiply, which WebAssembly
# has (i64.mul): slower, not different. MPFR's results do not depend on the
# limb size: it rounds correctly whatever the limb, which
# tests/web/wasm_libs_test.sh checks against the native build's 64-bit limbs.
#
# GMP's and MPFR's configure tell the floating-point formats from the bytes
# of a compiled program, which emcc makes JavaScript of: they would find
# none and convert doubles with slow generic code. WebAssembly's are known:
# IEEE binary64 double and (clang's wasm32) binary128 long double, both
# little-endian. The checks that have to run a program (subnormals, GMP's
# header against its library, and with 3.1.6 thread-local storage) keep
# their cautious defaults.
static=(--host=none --disable-shared --enable-static --prefix="$prefix")
step "gmp: autoreconf" in_dir "$gmp_dir" autoreconf -fi
step "gmp: configure" in_dir "$gmp_dir" emconfigure ./configure "${static[@]}" --disable-assembly \
  gmp_cv_c_double_format="IEEE little endian"
step "gmp: build" in_dir "$gmp_dir" emmake make -j2
step "gmp: install" in_dir "$gmp_dir" emmake make install
# A configure made afresh is newer than MPFR's manual, which make would then
# remake with makeinfo: the manual is left out instead (MAKEINFO=true).
step "mpfr: autoreconf" in_dir "$mpfr_dir" autoreconf -fi
step "mpfr: configure" in_dir "$mpfr_dir" emconfigure ./configure "${static[@]}" --with-gmp="$prefix" \
  mpfr_cv_c_double_format="IEEE double, little endian" \
  mpfr_cv_c_long_double_format="IEEE quad, little endian"
step "mpfr: build" in_dir "$mpfr_dir" emmake make -j2 MAKEINFO=true
step "mpfr: install" in_dir "$mpfr_dir" emmake make install MAKEINFO=true

bits=$(limb_bits)
say "gmp.h: GMP_LIMB_BITS $bits"
{
  echo "emscripten $emscripten_version"
  echo "$gmp_source $gmp_version"
  echo "$mpfr_source $mpfr_version"
  echo "GMP_LIMB_BITS $bits"
  echo "recipe $recipe"
} >"$stamp.new"
mv "$stamp.new" "$stamp"
say "built in $SECONDS s"
echo "$prefix"
