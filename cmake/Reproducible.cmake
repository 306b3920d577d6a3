# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# The same source gives the same bytes, wherever and whenever it is built
# (scripts/check-reproducible.sh compares two builds made as differently as
# it can arrange).
#
# - Paths: the compiler writes the source and build folders into the debug
#   information, and the linker's build id is a hash over all of it, so a
#   program built in another folder would differ even stripped. They are
#   written as "." and "build" instead. The build folder is mapped last:
#   the last map that matches wins, and it may lie inside the source folder.
# - Dates: the one date the build records is SOURCE_DATE_EPOCH, the time
#   every file of the package is stamped with. When the builder does not set
#   it, it is the last commit's time, or in an unpacked source tarball the
#   time of the changelog's top entry (the release it was made for). It is
#   read when the build is configured: after a new commit, configure again
#   before packaging a release.
# - Qt's resources: rcc writes each file's modification time into the
#   program from format version 2 on; version 1 leaves times out, and
#   nothing reads them.

add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
    "-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")

set(VELMORA_RCC_OPTIONS --format-version 1)

# The time and the day of the release the changelog's top entry records, from
# its trailer line: " -- Name <address>  Sat, 12 Dec 2026 22:00:00 +0000".
function(velmora_changelog_release epoch_var day_var)
    file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog trailer REGEX "^ -- " LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- .*>  " "" released "${trailer}")
    execute_process(COMMAND date --utc --date=${released} "+%s %F"
        OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT stamp MATCHES "^([0-9]+) ([0-9-]+)$")
        message(FATAL_ERROR "The changelog's date \"${released}\" could not be read")
    endif()
    set(${epoch_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    set(${day_var} "${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

function(velmora_source_date_epoch out_var)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(${out_var} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
        return()
    endif()
    find_package(Git QUIET)
    if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE status ERROR_QUIET)
        if(status EQUAL 0 AND epoch MATCHES "^[0-9]+$")
            set(${out_var} "${epoch}" PARENT_SCOPE)
            return()
        endif()
    endif()
    velmora_changelog_release(epoch day)
    set(${out_var} "${epoch}" PARENT_SCOPE)
endfunction()

velmora_changelog_release(VELMORA_RELEASE_EPOCH VELMORA_RELEASE_DAY)
velmora_source_date_epoch(VELMORA_SOURCE_DATE_EPOCH)
