# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# The tool-credit picture of the information window names the compiler, Qt,
# libjpeg and CMake of this very build: the build step make_tools_credit
# (tools/credit) draws it for their versions and encodes it as a JPEG
# file, and writes what it says as a text file; the windows library then
# carries both as resources. The same
# versions and fonts give the same bytes.
#
# The step runs on the machine that builds. A cross build cannot run what it
# builds for its target, so it needs one of:
#   - CMAKE_CROSSCOMPILING_EMULATOR (e.g. qemu-user), which runs the target's
#     make_tools_credit; or
#   - VELMORA_TOOLS_CREDIT_PROGRAM, a make_tools_credit built for the build
#     machine from the same sources (a native build of the target
#     make_tools_credit). The versions it draws are still the target's: they
#     come from this configuration, not from the program that draws them.

set(VELMORA_TOOLS_CREDIT_PROGRAM "" CACHE FILEPATH
    "make_tools_credit built for the build machine, for cross builds (empty: the one built here)")

# The font files, pinned so that the desktop's fonts play no part. Debian 12
# keeps Liberation 2 in liberation2/; Debian 13 in liberation/, where Debian
# 12 has the older Liberation 1, so liberation2/ is looked in first. They are
# read on the build machine, also in a cross build.
function(velmora_credit_fonts regular_var bold_var)
    foreach(face IN ITEMS Regular Bold)
        string(TOUPPER "${face}" upper)
        find_file(VELMORA_CREDIT_FONT_${upper} LiberationSans-${face}.ttf
            PATHS /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
            DOC "Liberation Sans ${face}, which the tool-credit picture is lettered in")
        if(NOT VELMORA_CREDIT_FONT_${upper})
            message(FATAL_ERROR "The tool-credit picture needs LiberationSans-${face}.ttf "
                "(Debian: fonts-liberation2; or set VELMORA_CREDIT_FONT_${upper})")
        endif()
    endforeach()
    set(${regular_var} "${VELMORA_CREDIT_FONT_REGULAR}" PARENT_SCOPE)
    set(${bold_var} "${VELMORA_CREDIT_FONT_BOLD}" PARENT_SCOPE)
endfunction()

# The JPEG library the program is compiled against, as "libjpeg-turbo 2.1.5",
# read from the jconfig.h beside its jpeglib.h (Debian keeps it in the
# target's multiarch folder, which find_file searches). Other libjpegs are
# named by their API version, "libjpeg 80".
function(velmora_jpeg_library out_var)
    find_package(JPEG REQUIRED)
    find_file(VELMORA_JPEG_CONFIG_HEADER jconfig.h HINTS ${JPEG_INCLUDE_DIRS}
        DOC "jconfig.h of the libjpeg the program is built with")
    set(library "libjpeg ${JPEG_VERSION}")
    if(VELMORA_JPEG_CONFIG_HEADER)
        # A new libjpeg package changes the picture: configure again then.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
            "${VELMORA_JPEG_CONFIG_HEADER}")
        file(STRINGS "${VELMORA_JPEG_CONFIG_HEADER}" turbo
            REGEX "^#define[ \t]+LIBJPEG_TURBO_VERSION[ \t]+[0-9.]+")
        if(turbo)
            string(REGEX REPLACE "^#define[ \t]+LIBJPEG_TURBO_VERSION[ \t]+([0-9.]+).*" "\\1"
                turbo_version "${turbo}")
            set(library "libjpeg-turbo ${turbo_version}")
        endif()
    endif()
    set(${out_var} "${library}" PARENT_SCOPE)
endfunction()

# The options that tell make_tools_credit this build's tools and fonts,
# all but --output.
function(velmora_tools_credit_arguments out_var)
    if(NOT Qt6_VERSION)
        message(FATAL_ERROR "velmora_tools_credit_arguments needs find_package(Qt6) first")
    endif()
    velmora_jpeg_library(jpeg_library)
    velmora_credit_fonts(regular bold)
    set(${out_var}
        --compiler-id "${CMAKE_CXX_COMPILER_ID}"
        --compiler-version "${CMAKE_CXX_COMPILER_VERSION}"
        --qt "${Qt6_VERSION}"
        --jpeg "${jpeg_library}"
        --cmake "${CMAKE_VERSION}"
        --regular-font "${regular}"
        --bold-font "${bold}"
        PARENT_SCOPE)
endfunction()

# The program that draws the picture, for add_custom_command's COMMAND: the
# target make_tools_credit (which CMake runs through the emulator of a cross
# build), or VELMORA_TOOLS_CREDIT_PROGRAM.
function(velmora_tools_credit_program out_var)
    if(VELMORA_TOOLS_CREDIT_PROGRAM)
        set(${out_var} "${VELMORA_TOOLS_CREDIT_PROGRAM}" PARENT_SCOPE)
    elseif(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
        message(FATAL_ERROR "A cross build cannot run make_tools_credit, which draws the "
            "tool-credit picture: set VELMORA_TOOLS_CREDIT_PROGRAM to one built for this "
            "machine (cmake --build <native-build> --target make_tools_credit), or "
            "CMAKE_CROSSCOMPILING_EMULATOR")
    else()
        set(${out_var} make_tools_credit PARENT_SCOPE)
    endif()
endfunction()

# velmora_add_tools_credit_picture(<output> <text-output>)
#   Adds the build step that draws the picture into <output> and writes what
#   it says into <text-output> (the picture's description, from the same
#   step, so the two cannot disagree), in the calling folder, so that a
#   resource there can name the files.
function(velmora_add_tools_credit_picture output text_output)
    velmora_tools_credit_program(program)
    velmora_tools_credit_arguments(arguments)
    add_custom_command(
        OUTPUT "${output}" "${text_output}"
        COMMAND ${program} ${arguments} --output "${output}" --text-output "${text_output}"
        DEPENDS ${program}
        COMMENT "Drawing the tool-credit picture for this build's tools"
        VERBATIM)
endfunction()
