# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Run by CPack once the package is written. A .deb is an ar archive of three
# members (debian-binary, control.tar.gz, data.tar.gz); CPack gives each the
# permissions its temporary file got from the umask of whoever packaged it,
# so a group-writable umask gave other bytes. Each member's mode is set to
# 0644, what dpkg-deb writes. The ar headers are fixed-width text: 60 bytes,
# the mode in octal at byte 40 (8 bytes), the size in decimal at byte 48 (10
# bytes); members start on even offsets after the 8-byte "!<arch>\n" magic.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    file(SIZE ${package} package_size)
    set(offset 8)
    while(offset LESS package_size)
        file(READ ${package} header OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${header}" 48 10 member_size)
        string(STRIP "${member_size}" member_size)
        if(NOT member_size MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${package}: no ar member header at byte ${offset}")
        endif()
        math(EXPR mode_at "${offset} + 40")
        execute_process(
            COMMAND sh -c "printf '%-8s' 100644 | dd of=\"$1\" bs=1 seek=\"$2\" conv=notrunc status=none"
                    sh ${package} ${mode_at}
            COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
endforeach()
