# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Builds the Debian package from the build tree's CPack configuration CONFIG
# into a fresh directory OUT and checks that exactly one package came out,
# named the Debian way: velmora_<version>_<architecture>.deb.
file(REMOVE_RECURSE ${OUT})
execute_process(
    COMMAND ${CPACK} --config ${CONFIG} -G DEB -B ${OUT}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed: ${result}")
endif()

file(GLOB packages ${OUT}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb in ${OUT}, found: ${packages}")
endif()

execute_process(COMMAND ${DPKG_DEB} -f ${packages} Version Architecture
    OUTPUT_VARIABLE fields RESULT_VARIABLE result)
string(REGEX MATCH "Version: ([^\n]+)" _ "${fields}")
set(version ${CMAKE_MATCH_1})
string(REGEX MATCH "Architecture: ([^\n]+)" _ "${fields}")
set(architecture ${CMAKE_MATCH_1})
get_filename_component(name ${packages} NAME)
if(NOT result EQUAL 0 OR NOT name STREQUAL "velmora_${version}_${architecture}.deb")
    message(FATAL_ERROR "package file ${name} does not match its fields:\n${fields}")
endif()
