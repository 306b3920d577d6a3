# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Debian's hardening flags (what `dpkg-buildflags` gives with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all) for every program of ours, so that
# the package built from a plain build tree passes lintian's hardening
# checks: position-independent executables, a read-only relocation table
# bound at start-up (relro, bindnow), stack protection and fortified libc
# calls. The sanitizer and fuzzer presets turn this off, as do packagers who
# pass their own flags (then nothing here is added twice).
option(VELMORA_HARDENING "Build with Debian's hardening flags" ON)
if(NOT VELMORA_HARDENING)
    return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -fstack-clash-protection
    -Wformat -Werror=format-security)
# Control-flow protection is the processor's own: Intel's CET on x86, branch
# target identification and return address signing on 64-bit ARM (what
# dpkg-buildflags gives there since Debian 13); other processors have none.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$")
    add_compile_options(-fcf-protection)
    # The linker marks a program as protected only when every object linked
    # in is. Ours all are; Debian 12's C library start files (Scrt1.o, crti.o,
    # crtn.o) are not, as its C library is built without CET, and so every
    # program linked there would lose the mark (`-z cet-report=warning` names
    # them). Their code is entry and prologue code that only calls and
    # returns as the shadow stack expects; user-space branch tracking is not
    # enforced by Linux, and glibc turns the shadow stack on only when every
    # library loaded carries the mark too. So the mark is set explicitly.
    add_link_options(LINKER:-z,ibt LINKER:-z,shstk)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    add_compile_options(-mbranch-protection=standard)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
# Bound at start, every relocation is applied before main(). The relative
# ones (vtables and pointer tables of our own code: 399 in the window
# program) are stored packed where the linker and the C library can
# (binutils 2.38 and glibc 2.36 on: Debian 12 on), a few words in place of
# 24 bytes each, so fewer of the program's pages are read at start.
include(CheckLinkerFlag)
check_linker_flag(CXX LINKER:-z,pack-relative-relocs VELMORA_LINKER_PACKS_RELOCS)
if(VELMORA_LINKER_PACKS_RELOCS)
    add_link_options(LINKER:-z,pack-relative-relocs)
endif()
# glibc fortifies only optimized code and warns otherwise; a flag given by
# the packager (dpkg-buildflags' CPPFLAGS) wins over ours.
if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
