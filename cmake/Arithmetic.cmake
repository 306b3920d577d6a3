# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

# The arithmetic the solver runs on (VELMORA_ARITHMETIC):
#   x87       the processor's x87 unit, through inline assembly, with long
#             double as its 80-bit format; only on x86-64 processors;
#   portable  the same 80-bit steps in integer code and MPFR, on any
#             processor, giving the same bits.
# The default is x87 on x86-64 and portable elsewhere.
# VELMORA_HAVE_X87 says whether the x87 model can be built at all; the
# tests that compare the two models need it.
#
# 32-bit x86 (Debian i386) is not built for: its long double is 12 bytes
# where the x87 model's conversions take the 16 of x86-64, and Debian 13 no
# longer has i386 as an architecture to install (no kernel, no installer;
# its libraries are there for old programs on amd64), so a build there could
# be neither shipped nor tested as the others are.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([[
#if defined(__i386__)
#error "32-bit x86"
#endif
int main() { return 0; }
]] VELMORA_NOT_I386)
if(NOT VELMORA_NOT_I386)
    message(FATAL_ERROR
        "Velmora does not build for 32-bit x86 (Debian i386): the x87 model's conversions "
        "take long double as x86-64's 16 bytes, not i386's 12, and Debian 13 no longer "
        "ships i386 as an architecture to install. Build for amd64 (x86-64).")
endif()
check_cxx_source_compiles([[
#include <cfloat>
#if !defined(__x86_64__)
#error "not an x86-64 processor"
#endif
#if LDBL_MANT_DIG != 64 || LDBL_MAX_EXP != 16384
#error "long double is not the x87 extended format"
#endif
int main() { return 0; }
]] VELMORA_HAVE_X87)

if(VELMORA_HAVE_X87)
    set(velmora_default_arithmetic x87)
else()
    set(velmora_default_arithmetic portable)
endif()
set(VELMORA_ARITHMETIC ${velmora_default_arithmetic} CACHE STRING
    "The solver's 80-bit arithmetic: x87 (x86-64 only) or portable")
set_property(CACHE VELMORA_ARITHMETIC PROPERTY STRINGS x87 portable)
if(NOT VELMORA_ARITHMETIC MATCHES "^(x87|portable)$")
    message(FATAL_ERROR "VELMORA_ARITHMETIC must be x87 or portable, not '${VELMORA_ARITHMETIC}'")
endif()
if(VELMORA_ARITHMETIC STREQUAL "x87" AND NOT VELMORA_HAVE_X87)
    message(FATAL_ERROR
        "VELMORA_ARITHMETIC=x87 needs an x86-64 processor whose long double is the x87 "
        "80-bit extended format; configure with -DVELMORA_ARITHMETIC=portable here.")
endif()
message(STATUS "Solver arithmetic: ${VELMORA_ARITHMETIC}")

# The models velmora-solve holds, the default first: the configured one and,
# where that is the x87 unit, the portable model too, chosen per run with
# --arithmetic (the same digits on every machine). The window holds the
# configured model alone.
set(velmora_command_models portable)
if(VELMORA_ARITHMETIC STREQUAL "x87")
    list(PREPEND velmora_command_models x87)
endif()
