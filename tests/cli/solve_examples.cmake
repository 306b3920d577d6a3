# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Runs velmora-solve as a user would and checks its output and exit status.
function(expect_run)
    cmake_parse_arguments(RUN "" "STATUS;OUT;ERR" "ARGS;ENV" ${ARGN})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LC_ALL --unset=LC_NUMERIC --unset=LANG
                            ${RUN_ENV} ${SOLVE} ${RUN_ARGS}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT "${status}" STREQUAL "${RUN_STATUS}" OR NOT "${out}" STREQUAL "${RUN_OUT}"
       OR (DEFINED RUN_ERR AND NOT "${err}" STREQUAL "${RUN_ERR}"))
        message(FATAL_ERROR "velmora-solve ${RUN_ARGS} (${RUN_ENV}):\n"
                            "status ${status}, expected ${RUN_STATUS}\n"
                            "out [${out}], expected [${RUN_OUT}]\nerr [${err}]")
    endif()
endfunction()

expect_run(ARGS ang-h O=3 A=4 STATUS 0 OUT "ANG = 36.869897645844\nH = 5\n" ERR "")
expect_run(ARGS h-o A=4 Ang=90 STATUS 0
           OUT "H = -1.47573952589676E20\nO = -1.47573952589676E20\n")
expect_run(ARGS a H=5 O=3 STATUS 1 OUT "" ERR "velmora-solve: Ang: '' is not a valid floating point value.\n")
expect_run(ARGS h O=3 A=4 STATUS 1 OUT "" ERR "velmora-solve: Ang: '' is not a valid floating point value.\n")
expect_run(ARGS ang-h O=1e20 A=1e20 STATUS 1 OUT "ANG = 45\n" ERR "velmora-solve: H: Floating point overflow.\n")
expect_run(ENV LC_ALL=es_ES.UTF-8 ARGS ang-h O=3 A=4 STATUS 0
           OUT "ANG = 36,869897645844\nH = 5\n")
expect_run(ENV LANG=es_ES.UTF-8 LC_NUMERIC=C ARGS ang-h O=3 A=4 STATUS 0
           OUT "ANG = 36.869897645844\nH = 5\n")
expect_run(ENV LC_ALL=es_ES.UTF-8 ARGS --separator . a-o H=5.5 Ang=30 STATUS 0
           OUT "A = 4.76313972081441\nO = 2.75\n")
# The version is the one of project(VERSION), as Debian's tools print theirs.
expect_run(ARGS --version STATUS 0 OUT "velmora-solve ${VERSION}\n" ERR "")
