# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Tests that start the real program on a virtual X display.
#
#   velmora_add_xvfb_test(<test-name> <command> <arg>...)
#
# Registers <test-name>: <command> run by xvfb-run on an X server of its own
# (-a picks a free display number, so such tests can run side by side), with
# the screen every such test gets, VELMORA_XVFB_SCREEN. -noreset keeps the
# server up when its last client goes, as a test may start the program more
# than once. The caller checks for xvfb-run (XVFB_RUN) and the test's other
# tools with velmora_require_tools() and sets the test's properties.
find_program(XVFB_RUN xvfb-run)
set(VELMORA_XVFB_SCREEN "-screen 0 1280x1024x24 -noreset")

# xvfb-run -a finds a free display by the lock files in /tmp, but an X
# server's socket is also in the abstract namespace that every root on the
# machine shares: two builds tested at once in roots of their own (CI's
# legs, a cross build beside a native one) must not start from the same
# number. Each build directory starts from one of its own.
string(MD5 _velmora_build_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${_velmora_build_hash}" 0 3 _velmora_build_hash)
math(EXPR VELMORA_XVFB_FIRST_DISPLAY "100 + (0x${_velmora_build_hash} % 400) * 16")

function(velmora_add_xvfb_test test)
    if(NOT ARGN)
        message(FATAL_ERROR "velmora_add_xvfb_test(${test}) needs a command")
    endif()
    add_test(NAME ${test} COMMAND ${XVFB_RUN} -a -n ${VELMORA_XVFB_FIRST_DISPLAY}
                                  -s "${VELMORA_XVFB_SCREEN}" ${ARGN})
endfunction()
