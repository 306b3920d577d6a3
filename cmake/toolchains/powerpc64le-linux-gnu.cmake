# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Debian ppc64el (64-bit POWER, little-endian), cross-built on another Debian
# architecture. Its long double is a pair of doubles, not a wider format.
set(VELMORA_CROSS_TRIPLET powerpc64le-linux-gnu)
set(VELMORA_CROSS_PROCESSOR ppc64le)
set(VELMORA_CROSS_QEMU qemu-ppc64le-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)
