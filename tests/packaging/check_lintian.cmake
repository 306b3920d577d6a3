# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# Runs lintian, as strict as it goes, on the package built into DEB_DIR. An
# error or a warning fails; the informational tags that are not faults are
# overridden in packaging/lintian-overrides, each with its reason.
file(GLOB deb ${DEB_DIR}/velmora_*.deb)
if(NOT deb)
    message(FATAL_ERROR "no velmora_*.deb in ${DEB_DIR}")
endif()
execute_process(
    COMMAND ${LINTIAN} -EvIL +pedantic --fail-on error,warning ${deb}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT result EQUAL 0 OR output MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "lintian reports errors or warnings (exit status ${result})")
endif()
