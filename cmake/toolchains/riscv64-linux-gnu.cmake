# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Debian riscv64 (64-bit RISC-V), cross-built on another Debian architecture.
# A release architecture from Debian 13 on: Debian 12's archive has no
# riscv64 libraries, so it is built on Debian 13.
set(VELMORA_CROSS_TRIPLET riscv64-linux-gnu)
set(VELMORA_CROSS_PROCESSOR riscv64)
set(VELMORA_CROSS_QEMU qemu-riscv64-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)
