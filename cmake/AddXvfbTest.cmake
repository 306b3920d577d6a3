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

function(velmora_add_xvfb_test test)
    if(NOT ARGN)
        message(FATAL_ERROR "velmora_add_xvfb_test(${test}) needs a command")
    endif()
    add_test(NAME ${test} COMMAND ${XVFB_RUN} -a -s "${VELMORA_XVFB_SCREEN}" ${ARGN})
endfunction()
