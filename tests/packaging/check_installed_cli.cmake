# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Runs the installed velmora-solve (PROGRAM) away from the build tree and checks
# its complete output for one two-result operation.
set(ENV{LC_ALL} C.UTF-8)
execute_process(
    COMMAND ${PROGRAM} ang-h O=3 A=4
    WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
set(expected "ANG = 36.869897645844\nH = 5\n")
if(NOT result EQUAL 0 OR NOT output STREQUAL expected OR NOT errors STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} ang-h O=3 A=4\n"
        "exit status: ${result} (expected 0)\n"
        "stdout:\n${output}\nexpected:\n${expected}\nstderr:\n${errors}")
endif()
