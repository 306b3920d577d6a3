# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Checks that the icon the installed desktop entry names is installed in every
# size: each hicolor PNG has the size of the folder it sits in (the width and
# height are the big-endian words at bytes 16 and 20 of a PNG), and the
# scalable icon is an SVG document.
file(STRINGS ${PREFIX}/share/applications/velmora.desktop icon_line REGEX "^Icon=")
string(REGEX REPLACE "^Icon=" "" name "${icon_line}")
if(name STREQUAL "")
    message(FATAL_ERROR "the desktop entry names no icon")
endif()

set(apps share/icons/hicolor)
foreach(size IN ITEMS 48 128)
    set(icon ${PREFIX}/${apps}/${size}x${size}/apps/${name}.png)
    if(NOT EXISTS ${icon})
        message(FATAL_ERROR "missing ${icon}")
    endif()
    file(READ ${icon} header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 32 16 dimensions)
    math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" hex_size "${hex_size}")
    string(LENGTH "${hex_size}" digits)
    math(EXPR padding "8 - ${digits}")
    string(REPEAT "0" ${padding} zeros)
    set(word "${zeros}${hex_size}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT dimensions STREQUAL "${word}${word}")
        message(FATAL_ERROR "${icon} is not a ${size}x${size} PNG (header ${header})")
    endif()
endforeach()

set(svg ${PREFIX}/${apps}/scalable/apps/${name}.svg)
if(NOT EXISTS ${svg})
    message(FATAL_ERROR "missing ${svg}")
endif()
file(READ ${svg} text)
if(NOT text MATCHES "<svg [^>]*viewBox=")
    message(FATAL_ERROR "${svg} has no scalable <svg> element")
endif()
