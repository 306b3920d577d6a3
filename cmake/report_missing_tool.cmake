# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# The stand-in for a test whose tool is missing (see RequireTools.cmake): a
# failure under CI, a skip elsewhere.
if(DEFINED ENV{CI})
    message(FATAL_ERROR "MISSING TOOL: ${WHAT}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "SKIP: ${WHAT}")
