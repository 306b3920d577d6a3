# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# VELMORA_DEBIAN_ARCHITECTURE: Debian's name of the architecture the programs
# are built for (amd64, arm64, s390x, ...), which the package carries and the
# fresh root its test installs it on must have. In a cross build
# dpkg-architecture (dpkg-dev) gives it from the target's multiarch triplet;
# natively it is this machine's, left empty where dpkg-dev is missing (CPack
# then asks dpkg itself).
set(VELMORA_DEBIAN_ARCHITECTURE "")
find_program(VELMORA_DPKG_ARCHITECTURE dpkg-architecture)
if(CMAKE_CROSSCOMPILING AND NOT VELMORA_DPKG_ARCHITECTURE)
    message(FATAL_ERROR "A cross build needs dpkg-architecture (Debian: dpkg-dev) "
                        "for the package's architecture")
endif()
if(VELMORA_DPKG_ARCHITECTURE)
    set(target_triplet)
    if(CMAKE_CROSSCOMPILING)
        set(target_triplet -t ${CMAKE_LIBRARY_ARCHITECTURE})
    endif()
    # It warns that the C compiler named in CC is not the target's; the
    # triplet it is given is what counts.
    execute_process(
        COMMAND ${VELMORA_DPKG_ARCHITECTURE} ${target_triplet} -qDEB_HOST_ARCH
        OUTPUT_VARIABLE VELMORA_DEBIAN_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
