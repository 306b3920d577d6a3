# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Install layout and the Debian package. Included at the end of the top-level
# CMakeLists.txt, once every program target exists.
#
#   cmake --install build --prefix ~/.local     install for one user
#   cmake --build build --target package        build velmora_<version>_<architecture>.deb

include(GNUInstallDirs)

set(VELMORA_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(VELMORA_DESKTOP_ID velmora.desktop)
set(VELMORA_ICON_NAME velmora)
set(VELMORA_METAINFO io.github.velmora.Velmora.metainfo.xml)

# Neither program installs a shared library of its own, so the $ORIGIN search
# path that qt_standard_project_setup() adds would only widen library lookup
# (and Debian rejects such a path in packaged binaries).
set(velmora_programs velmora-solve)
if(TARGET velmora)
    list(APPEND velmora_programs velmora)
endif()
set_target_properties(${velmora_programs} PROPERTIES INSTALL_RPATH "")
install(TARGETS ${velmora_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages, stamped with the version and compressed the way Debian ships
# them (gzip -n leaves out the name and time, so the package's bytes do not
# change from build to build).
find_program(VELMORA_GZIP gzip)
set(velmora_man_pages velmora-solve.1)
if(TARGET velmora)
    list(APPEND velmora_man_pages velmora.1)
endif()
set(velmora_man_outputs)
foreach(page IN LISTS velmora_man_pages)
    set(stamped ${PROJECT_BINARY_DIR}/packaging/man/${page})
    configure_file(${VELMORA_PACKAGING_DIR}/man/${page} ${stamped} @ONLY)
    if(VELMORA_GZIP)
        add_custom_command(
            OUTPUT ${stamped}.gz
            COMMAND ${VELMORA_GZIP} -9nkf ${stamped}
            DEPENDS ${stamped}
            COMMENT "Compressing manual page ${page}"
            VERBATIM)
        list(APPEND velmora_man_outputs ${stamped}.gz)
    else()
        list(APPEND velmora_man_outputs ${stamped})
    endif()
endforeach()
add_custom_target(velmora_man_pages ALL DEPENDS ${velmora_man_outputs})
install(FILES ${velmora_man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Completion of velmora-solve's operations and quantities, where bash-completion
# loads it from when the command is first completed.
install(FILES ${VELMORA_PACKAGING_DIR}/bash-completion/velmora-solve
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)

# The desktop integration belongs to the window program only: without it the
# launcher entry would start nothing.
if(TARGET velmora)
    install(FILES ${VELMORA_PACKAGING_DIR}/${VELMORA_DESKTOP_ID}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
    install(FILES ${VELMORA_PACKAGING_DIR}/velmora.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
        RENAME ${VELMORA_ICON_NAME}.svg)
    foreach(size IN ITEMS 48 128)
        install(FILES ${VELMORA_PACKAGING_DIR}/icons/velmora-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${VELMORA_ICON_NAME}.png)
    endforeach()
    # Stamped with the release: the version and the changelog's day.
    configure_file(${VELMORA_PACKAGING_DIR}/${VELMORA_METAINFO}
        ${PROJECT_BINARY_DIR}/packaging/${VELMORA_METAINFO} @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/packaging/${VELMORA_METAINFO}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
endif()

# The MIT licence asks for its notice to travel with every copy; Debian looks
# for it under the package's own name, beside the package's changelog
# (compressed as Debian ships it; its top entry is the package's version).
install(FILES ${VELMORA_PACKAGING_DIR}/copyright
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/velmora)
# Tags of lintian that were looked at and are not faults, with the reasons.
install(FILES ${VELMORA_PACKAGING_DIR}/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME velmora)
if(VELMORA_GZIP)
    set(velmora_changelog ${PROJECT_BINARY_DIR}/packaging/changelog.Debian)
    add_custom_command(
        OUTPUT ${velmora_changelog}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${VELMORA_PACKAGING_DIR}/changelog ${velmora_changelog}
        COMMAND ${VELMORA_GZIP} -9nf ${velmora_changelog}
        DEPENDS ${VELMORA_PACKAGING_DIR}/changelog
        COMMENT "Compressing the Debian changelog"
        VERBATIM)
    add_custom_target(velmora_changelog ALL DEPENDS ${velmora_changelog}.gz)
    install(FILES ${velmora_changelog}.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/velmora)
endif()

# --- Debian package -----------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora developers")
set(CPACK_PACKAGE_CONTACT "Velmora developers <dev@velmora.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "right triangle calculator")
set(CPACK_PACKAGE_DESCRIPTION [=[
Velmora solves right triangles. Its window has ten panels, one for each
kind of problem: type the hypotenuse, the legs or the angle you know, and
the panel computes the missing angle, hypotenuse or legs. The user
interface is in Spanish.

The package also holds velmora-solve, which runs the same operations from
the command line or on a batch of cases in JSON Lines.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${VELMORA_PACKAGING_DIR}/strip_like_debian.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${VELMORA_PACKAGING_DIR}/deb_member_modes.cmake)
# The target's strip, which a cross build's programs need.
set(CPACK_VELMORA_STRIP ${CMAKE_STRIP})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package is for the architecture the programs are built for, which in a
# cross build is not this machine's (what CPack would name).
if(VELMORA_DEBIAN_ARCHITECTURE)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${VELMORA_DEBIAN_ARCHITECTURE})
endif()
# The first Debian revision of this version: a package built from the
# project's own sources, not a native Debian package.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velmora developers <dev@velmora.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps (dpkg-dev) names the libraries the programs link, with their
# minimum versions; the X11 platform plugin comes with them, since it is part
# of libqt6gui6. The window program also needs what no link records: the font
# its windows are laid out for (without it Qt falls back to another family and
# the labels no longer fit their places), and Qt's catalogues, which give Qt's
# own words (the boxes' buttons, the fields' context menus) in the user's
# language.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET velmora)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
endif()

# `package_source` packs the source folder as it stands, untracked files and
# all; the release's tarball is scripts/make-source-tarball.sh's, of the
# committed files alone.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build/" "/build-[^/]*/" "/\\.cache/")

# Every file in the package is stamped with the build's SOURCE_DATE_EPOCH
# (cmake/Reproducible.cmake) unless whoever runs CPack sets another.
set(velmora_cpack_project_config ${PROJECT_BINARY_DIR}/packaging/CPackProjectConfig.cmake)
file(CONFIGURE OUTPUT ${velmora_cpack_project_config} CONTENT [=[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "@VELMORA_SOURCE_DATE_EPOCH@")
endif()
]=] @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${velmora_cpack_project_config})

# Write the values above into CPackConfig.cmake exactly as they stand.
set(CPACK_VERBATIM_VARIABLES ON)

include(CPack)
