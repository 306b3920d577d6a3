# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Reads the package built into DEB_DIR with dpkg-deb.
#   CHECK=control   the fields apt needs to install a working program
#   CHECK=contents  the files it installs
file(GLOB deb ${DEB_DIR}/velmora_*.deb)
if(NOT deb)
    message(FATAL_ERROR "no velmora_*.deb in ${DEB_DIR}")
endif()

function(fail what)
    message(FATAL_ERROR "${deb}: ${what}")
endfunction()

if(CHECK STREQUAL "control")
    execute_process(COMMAND ${DPKG_DEB} -f ${deb}
        OUTPUT_VARIABLE control RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        fail("dpkg-deb -f failed")
    endif()
    foreach(field IN ITEMS
            "Package: velmora"
            "Section: math"
            "Maintainer: Velmora developers <dev@velmora.invalid>")
        string(FIND "${control}" "\n${field}\n" at)
        string(FIND "${control}" "${field}\n" at_start)
        if(at EQUAL -1 AND NOT at_start EQUAL 0)
            fail("no line \"${field}\" in:\n${control}")
        endif()
    endforeach()

    string(REGEX MATCH "\nDepends: ([^\n]*)" _ "${control}")
    set(depends_line "${CMAKE_MATCH_1}")
    string(REPLACE ", " ";" depends "${depends_line}")
    # libc6 shows that the shared-library scan ran; it finds the Qt and JPEG
    # libraries, and libqt6gui6 brings the X11 platform plugin. The window
    # program's font and Qt's catalogues are what no link records.
    set(required libc6)
    if(WITH_GUI)
        list(APPEND required libqt6widgets6 libqt6gui6 libjpeg62-turbo fonts-liberation2
            qt6-translations-l10n)
    endif()
    # Debian 13 renamed some libraries for the 64-bit time_t ABI (libqt6core6t64).
    foreach(package IN LISTS required)
        if(NOT depends MATCHES "(^|;)${package}(t64)?( \\(|;|$)")
            fail("Depends lacks ${package}: ${depends_line}")
        endif()
    endforeach()
    # Nothing that the programs do not use: qt6-qpa-plugins holds only the VNC
    # and touch plugins, and brings further packages with it; no development
    # package either.
    foreach(package IN LISTS depends)
        if(package MATCHES "^(qt6-qpa-plugins|[^ ]*-dev)( |$)")
            fail("Depends names ${package}, which the programs do not need: ${depends_line}")
        endif()
    endforeach()
elseif(CHECK STREQUAL "contents")
    execute_process(COMMAND ${DPKG_DEB} -c ${deb}
        OUTPUT_VARIABLE listing RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        fail("dpkg-deb -c failed")
    endif()
    set(required
        usr/bin/velmora-solve
        usr/share/man/man1/velmora-solve.1.gz
        usr/share/bash-completion/completions/velmora-solve
        usr/share/doc/velmora/copyright
        usr/share/doc/velmora/changelog.Debian.gz)
    if(WITH_GUI)
        list(APPEND required
            usr/bin/velmora
            usr/share/man/man1/velmora.1.gz
            usr/share/applications/velmora.desktop
            usr/share/icons/hicolor/scalable/apps/velmora.svg
            usr/share/icons/hicolor/48x48/apps/velmora.png
            usr/share/icons/hicolor/128x128/apps/velmora.png
            usr/share/metainfo/io.github.velmora.Velmora.metainfo.xml)
    endif()
    foreach(path IN LISTS required)
        string(FIND "${listing}" " ./${path}\n" at)
        if(at EQUAL -1)
            fail("does not install /${path}:\n${listing}")
        endif()
    endforeach()
    # Everything lives under /usr, owned by root; nothing of the build (static
    # libraries, headers, test programs) slips in.
    string(REGEX MATCHALL "\\./[^\n]*" paths "${listing}")
    foreach(path IN LISTS paths)
        if(NOT path MATCHES "^\\./(usr(/.*)?)?$")
            fail("installs outside /usr: ${path}")
        endif()
        if(path MATCHES "\\.(a|h|hpp)$|/include/|/lib/")
            fail("ships a build file: ${path}")
        endif()
    endforeach()
    # The changelog's top entry is this package's version, and the manual
    # pages and the AppStream release give its upstream part.
    execute_process(COMMAND ${DPKG_DEB} -f ${deb} Version
        OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REGEX REPLACE "-[^-]*$" "" upstream "${version}")
    set(unpacked ${CMAKE_CURRENT_BINARY_DIR}/check_deb_contents)
    file(REMOVE_RECURSE ${unpacked})
    execute_process(COMMAND ${DPKG_DEB} -x ${deb} ${unpacked} RESULT_VARIABLE result)
    execute_process(COMMAND gzip -dc ${unpacked}/usr/share/doc/velmora/changelog.Debian.gz
        OUTPUT_VARIABLE changelog)
    set(pages velmora-solve)
    if(WITH_GUI)
        list(APPEND pages velmora)
        file(READ ${unpacked}/usr/share/metainfo/io.github.velmora.Velmora.metainfo.xml metainfo)
    endif()
    foreach(page IN LISTS pages)
        execute_process(COMMAND gzip -dc ${unpacked}/usr/share/man/man1/${page}.1.gz
            OUTPUT_VARIABLE man_${page})
    endforeach()
    file(REMOVE_RECURSE ${unpacked})
    if(NOT changelog MATCHES "^velmora \\(${version}\\) ")
        fail("the changelog does not begin with version ${version}:\n${changelog}")
    endif()
    foreach(page IN LISTS pages)
        if(NOT man_${page} MATCHES "\n\\.TH [^\n]* \"Velmora ${upstream}\" ")
            fail("the manual page ${page}(1) is not headed with version ${upstream}")
        endif()
    endforeach()
    if(WITH_GUI AND NOT metainfo MATCHES "<release version=\"${upstream}\" date=\"[0-9]+-[0-9]+-[0-9]+\"/>")
        fail("the AppStream file does not give the release ${upstream}")
    endif()
    string(REGEX MATCHALL "[^\n]+" entries "${listing}")
    foreach(entry IN LISTS entries)
        if(NOT entry MATCHES "^[-dl][rwx-]+ root/root ")
            fail("not owned by root: ${entry}")
        endif()
    endforeach()
else()
    message(FATAL_ERROR "unknown CHECK=${CHECK}")
endif()
