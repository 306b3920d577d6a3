# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# The warnings every target of ours is built with; call this for each one.
# Warnings are errors in the project's own presets and in CI
# (VELMORA_WERROR=ON); a packager's or user's plain build only shows them, so
# a new compiler's new warning does not stop their build.
option(VELMORA_WERROR "Treat compiler warnings as errors" OFF)

function(velmora_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    # A unity build includes a target's sources into one generated file, and
    # GCC then takes a type of a source's unnamed namespace used in another
    # of its types for one declared in a header.
    if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    if(VELMORA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
