# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Tests that need an outside tool (Xvfb, xdotool, valgrind, lintian, ...).
#
#   velmora_require_tools(<result-var> <test-name>
#                         TOOLS <var>...        variables that must be set and true,
#                                               e.g. what find_program() found
#                         PACKAGES <package>... the Debian packages that hold them
#                         [LABELS <label>...])  the test's labels, for the stand-in too
#
# Sets <result-var> to TRUE when every tool was found; the caller then adds
# the test. Otherwise it sets FALSE and registers <test-name> as a stand-in
# that names what is missing: where the environment variable CI is set (as
# CI sets it) the stand-in fails, so a run can never pass with a test quietly
# left out; elsewhere it is reported as skipped. scripts/install-deps.sh
# installs every package named here.
function(velmora_require_tools result test)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "TOOLS;PACKAGES;LABELS")
    set(missing)
    foreach(tool IN LISTS arg_TOOLS)
        if(NOT ${tool})
            list(APPEND missing ${tool})
        endif()
    endforeach()
    if(NOT missing)
        set(${result} TRUE PARENT_SCOPE)
        return()
    endif()
    set(${result} FALSE PARENT_SCOPE)
    list(JOIN missing ", " missing_text)
    list(JOIN arg_PACKAGES " " packages_text)
    string(CONCAT what "${test} needs ${missing_text} (Debian: ${packages_text}), "
                       "which was not found when configured: scripts/install-deps.sh installs it")
    message(STATUS "${what}")
    add_test(NAME ${test}
        COMMAND ${CMAKE_COMMAND} -DWHAT=${what}
                -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/report_missing_tool.cmake)
    set_tests_properties(${test} PROPERTIES SKIP_REGULAR_EXPRESSION "^SKIP: ")
    if(arg_LABELS)
        set_tests_properties(${test} PROPERTIES LABELS "${arg_LABELS}")
    endif()
endfunction()
