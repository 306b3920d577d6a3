# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Runs info_startup_failure (-DPROGRAM=...) and checks that the start-up
# failure box appeared with the decoder's message and that the process
# ended with exit code 1, leaving no window on the screen.
execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "exit code ${code}\n${out}${err}")
get_filename_component(module "${PROGRAM}" NAME)
set(expected
    "box title: Application Error\n"
    "box icon: critical\n"
    "box text: Exception ConstructionError in module ${module} at 0x"
    "\nCannot decode JPEG picture: "
    "author window reference: null\n"
    "Form3 reference: null\n")
foreach(part IN LISTS expected)
    string(FIND "${out}" "${part}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "missing from the output: ${part}")
    endif()
endforeach()
if(out MATCHES "visible window:|no box")
    message(FATAL_ERROR "a window was shown or no box appeared")
endif()
if(NOT code EQUAL 1)
    message(FATAL_ERROR "exit code ${code}, expected 1")
endif()
