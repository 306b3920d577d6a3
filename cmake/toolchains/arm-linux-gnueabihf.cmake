# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Debian armhf (32-bit ARM with hardware floating point: the Raspberry Pi 2,
# 3 and 4 on a 32-bit system), cross-built on another Debian architecture.
# long double is a double there and there is no 128-bit integer: the
# portable model's integer steps take two words (two_word_integer.h).
set(VELMORA_CROSS_TRIPLET arm-linux-gnueabihf)
set(VELMORA_CROSS_PROCESSOR armv7l)
set(VELMORA_CROSS_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)
