# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Debian s390x (64-bit IBM Z, big-endian), cross-built on another Debian
# architecture: the solver's tests on a machine of the other byte order.
set(VELMORA_CROSS_TRIPLET s390x-linux-gnu)
set(VELMORA_CROSS_PROCESSOR s390x)
set(VELMORA_CROSS_QEMU qemu-s390x-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)
