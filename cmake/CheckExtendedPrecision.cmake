# The solver computes in the x87 80-bit extended format and drives the x87
# unit directly. Refuse to configure where long double is anything else.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([[
#include <cfloat>
#if !(defined(__x86_64__) || defined(__i386__))
#error "not an x86 processor"
#endif
#if LDBL_MANT_DIG != 64 || LDBL_MAX_EXP != 16384
#error "long double is not the x87 extended format"
#endif
int main() { return 0; }
]] VELMORA_HAVE_X87_LONG_DOUBLE)
if(NOT VELMORA_HAVE_X87_LONG_DOUBLE)
    message(FATAL_ERROR
        "Velmora needs an x86 processor whose long double is the x87 80-bit "
        "extended format (64-bit significand): its results are defined in that "
        "format, bit for bit. This compiler or target does not provide it.")
endif()
