# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# The web build (Emscripten's toolchain, the `web` preset): the solver and the
# command's batch compiled to WebAssembly on the portable arithmetic, for the
# web page.
#
# VELMORA_WASM_LIBS: the prefix holding GMP and MPFR built for WebAssembly
# (scripts/build-wasm-libs.sh prints it); the portable arithmetic finds them
# there, not the machine's own.
set(VELMORA_WASM_LIBS "" CACHE PATH "GMP and MPFR built for WebAssembly (scripts/build-wasm-libs.sh)")
if(NOT VELMORA_WASM_LIBS OR NOT EXISTS "${VELMORA_WASM_LIBS}/include/mpfr.h")
    message(FATAL_ERROR "The web build needs GMP and MPFR built for WebAssembly: run "
                        "scripts/build-web.sh, or give their prefix as VELMORA_WASM_LIBS")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${VELMORA_WASM_LIBS}")
# Another prefix (another Emscripten, another GMP or MPFR) is looked in
# afresh, not through what the last configure found in the old one.
if(NOT VELMORA_WASM_LIBS STREQUAL velmora_wasm_libs_searched)
    unset(MPFR_INCLUDE_DIR CACHE)
    unset(MPFR_LIBRARY CACHE)
    unset(GMP_LIBRARY CACHE)
    unset(VELMORA_HAVE_MPFR_EXP2M1 CACHE)
    set(velmora_wasm_libs_searched "${VELMORA_WASM_LIBS}" CACHE INTERNAL "")
endif()

# The JSON library is headers alone, the same for every target: the
# machine's own copy serves, seen through a folder of its own, so that the
# rest of /usr/include (the machine's C library) stays out of the build.
find_package(nlohmann_json 3 REQUIRED NO_CMAKE_FIND_ROOT_PATH)
get_target_property(velmora_json_include nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES)
list(GET velmora_json_include 0 velmora_json_include)
set(velmora_json_headers ${CMAKE_BINARY_DIR}/nlohmann-json)
file(MAKE_DIRECTORY ${velmora_json_headers})
file(CREATE_LINK ${velmora_json_include}/nlohmann ${velmora_json_headers}/nlohmann SYMBOLIC)
set_target_properties(nlohmann_json::nlohmann_json
    PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${velmora_json_headers})

# A failure is an exception, thrown by the operations and caught where the
# answer is made; Emscripten leaves catching out unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Debian's Emscripten runs its JavaScript tools on node with the parser
# Debian packs in /usr/share/nodejs, where Debian's node looks and another
# (NodeSource's) does not: the `web` build preset adds it to NODE_PATH.

# No desktop program, no ELF hardening (WebAssembly has neither the stack
# nor the linker whose protections those flags ask for), no benchmarks.
set(VELMORA_BUILD_GUI OFF CACHE BOOL "" FORCE)
set(VELMORA_BUILD_BENCHMARKS OFF CACHE BOOL "" FORCE)
set(VELMORA_HARDENING OFF CACHE BOOL "" FORCE)
