# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# QtTest programs and their registration with ctest.
#
# What a test of the windows runs with: Qt's offscreen platform, which needs
# no display, and a locale whose decimal separator is ".".
set(VELMORA_QT_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")

#   velmora_add_qt_test(<target>
#                       NAME <test-name>
#                       SOURCES <file>...
#                       [LIBRARIES <target>...]  besides Qt6::Test and the
#                                                shared test support
#                       [SCALES <factor>...]     one test per factor instead,
#                                                <test-name>.scale<factor> with
#                                                "." as "_", run at that
#                                                QT_SCALE_FACTOR
#                       [TIMEOUT <seconds>]
#                       [GUILESS])               the test shows no window: it
#                                                runs in the caller's environment
#
# Builds the program <target> with the project's warnings and registers it as
# <test-name>, run with VELMORA_QT_TEST_ENVIRONMENT unless GUILESS.
function(velmora_add_qt_test target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "GUILESS" "NAME;TIMEOUT" "SOURCES;LIBRARIES;SCALES")
    if(NOT arg_NAME OR NOT arg_SOURCES)
        message(FATAL_ERROR "velmora_add_qt_test(${target}) needs NAME and SOURCES")
    endif()
    add_executable(${target} ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} velmora_test_support Qt6::Test)
    velmora_set_warnings(${target})

    set(environment)
    if(NOT arg_GUILESS)
        set(environment ${VELMORA_QT_TEST_ENVIRONMENT})
    endif()
    set(tests)
    if(arg_SCALES)
        foreach(scale IN LISTS arg_SCALES)
            string(REPLACE "." "_" suffix "${scale}")
            set(test ${arg_NAME}.scale${suffix})
            set(scaled_environment ${environment} QT_SCALE_FACTOR=${scale})
            add_test(NAME ${test} COMMAND ${target})
            set_tests_properties(${test} PROPERTIES ENVIRONMENT "${scaled_environment}")
            list(APPEND tests ${test})
        endforeach()
    else()
        add_test(NAME ${arg_NAME} COMMAND ${target})
        if(environment)
            set_tests_properties(${arg_NAME} PROPERTIES ENVIRONMENT "${environment}")
        endif()
        set(tests ${arg_NAME})
    endif()
    if(arg_TIMEOUT)
        set_tests_properties(${tests} PROPERTIES TIMEOUT ${arg_TIMEOUT})
    endif()
endfunction()
