# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Runs the build step that draws the tool-credit picture, given after "--"
# with all its options but --output, and checks that
#   - two runs give the same bytes, which are those of the build's PICTURE;
#   - the bytes stay the same under a desktop's font settings (DESKTOP_FONTS,
#     a fontconfig file), another font resolution and another scale factor;
#   - another CMake version gives other bytes.
#   cmake -DPICTURE=<file> -DWORK_DIR=<dir> -DDESKTOP_FONTS=<file>
#         -P check_tools_credit_bytes.cmake -- <program> <option>...
foreach(variable IN ITEMS PICTURE WORK_DIR DESKTOP_FONTS)
    if(NOT ${variable})
        message(FATAL_ERROR "check_tools_credit_bytes: ${variable} is not set")
    endif()
endforeach()

set(command)
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE ${last})
    if(after_separator)
        list(APPEND command "${CMAKE_ARGV${index}}")
    elseif(CMAKE_ARGV${index} STREQUAL "--")
        set(after_separator TRUE)
    endif()
endforeach()
if(NOT command)
    message(FATAL_ERROR "check_tools_credit_bytes: no command after --")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# draw(<name> [<environment>...] [OPTIONS <option>...]) writes WORK_DIR/<name>.jpg
# and sets <name>_hash to its SHA-256.
function(draw name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "OPTIONS")
    set(output "${WORK_DIR}/${name}.jpg")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env ${arg_UNPARSED_ARGUMENTS}
                ${command} ${arg_OPTIONS} --output "${output}"
        RESULT_VARIABLE result
        ERROR_VARIABLE errors)
    if(NOT result EQUAL 0 OR NOT EXISTS "${output}")
        message(FATAL_ERROR "drawing ${name} failed (${result}): ${errors}")
    endif()
    file(SHA256 "${output}" hash)
    set(${name}_hash "${hash}" PARENT_SCOPE)
endfunction()

draw(first)
draw(second)
draw(desktop FONTCONFIG_FILE=${DESKTOP_FONTS} QT_FONT_DPI=144 QT_SCALE_FACTOR=2)
# The last of a repeated option counts.
draw(other_cmake OPTIONS --cmake 0.0.1)
file(SHA256 "${PICTURE}" build_hash)

set(failures)
if(NOT first_hash STREQUAL second_hash)
    list(APPEND failures "two runs with the same versions gave different bytes")
endif()
if(NOT first_hash STREQUAL build_hash)
    list(APPEND failures "the build's picture ${PICTURE} differs from a new drawing")
endif()
if(NOT first_hash STREQUAL desktop_hash)
    list(APPEND failures "the desktop's font settings changed the bytes")
endif()
if(first_hash STREQUAL other_cmake_hash)
    list(APPEND failures "another CMake version gave the same bytes")
endif()
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "tool-credit picture:\n  ${text}")
endif()
message(STATUS "tool-credit picture: the same bytes for the same versions (${first_hash})")
