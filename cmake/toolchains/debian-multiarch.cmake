# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Cross-building on a Debian machine for another Debian architecture, with
# the distribution's own cross tools: the <triplet>-gcc/g++ of
# crossbuild-essential-<arch>, and the target's libraries installed from the
# archive as :<arch> packages beside the machine's own (Debian's multiarch
# layout: /usr/lib/<triplet>). Included by the per-architecture files in this
# directory, which set VELMORA_CROSS_TRIPLET, VELMORA_CROSS_PROCESSOR and
# VELMORA_CROSS_QEMU first.
#
# Programs built here run on this machine through qemu's user-mode emulator:
# ctest and the build's own steps prefix them with it, and the kernel's
# binfmt_misc entries that qemu-user-static registers run them when they are
# started by a script.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${VELMORA_CROSS_PROCESSOR})
set(CMAKE_LIBRARY_ARCHITECTURE ${VELMORA_CROSS_TRIPLET})

set(CMAKE_C_COMPILER ${VELMORA_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${VELMORA_CROSS_TRIPLET}-g++)

find_program(VELMORA_CROSS_EMULATOR ${VELMORA_CROSS_QEMU})
if(NOT VELMORA_CROSS_EMULATOR)
    message(FATAL_ERROR "${VELMORA_CROSS_QEMU} was not found: install qemu-user-static "
                        "(scripts/install-cross-deps.sh)")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELMORA_CROSS_EMULATOR})

# The target's libraries, headers and CMake packages live in the one root,
# /, beside the machine's: CMAKE_LIBRARY_ARCHITECTURE picks their
# /usr/lib/<triplet> directories. pkg-config reads only the target's files.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${VELMORA_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Qt's own build tools (moc, uic, rcc) are the machine's: qt6-base-dev-tools
# and the tools' CMake packages of the machine's qt6-base-dev.
cmake_host_system_information(RESULT _velmora_host_processor QUERY OS_PLATFORM)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${_velmora_host_processor}-linux-gnu/cmake)
