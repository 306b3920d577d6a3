# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Run by CPack on the staged files before it builds the package: strips the
# programs as Debian's packaging tools do (dh_strip), which also drops the
# .comment and .note sections that the compiler and the C library's start-up
# files leave behind and that nothing reads at run time.
# The build's own strip (the cross tools' one in a cross build), else this
# machine's.
if(CPACK_VELMORA_STRIP)
    set(STRIP_PROGRAM ${CPACK_VELMORA_STRIP})
else()
    find_program(STRIP_PROGRAM strip REQUIRED)
endif()
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*/bin/*")
if(NOT programs)
    message(FATAL_ERROR "no programs staged under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
    execute_process(
        COMMAND ${STRIP_PROGRAM} --remove-section=.comment --remove-section=.note
                --strip-unneeded ${program}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
