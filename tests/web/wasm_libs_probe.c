/*
 * SPDX-FileCopyrightText: 2026 Velmora developers
 * SPDX-License-Identifier: MIT
 */

/*
 * Prints, in hexadecimal, what MPFR answers for a table of arguments at
 * 64-bit precision rounding to nearest (the result, the sign of the ternary
 * value, the flags raised, and the double nearest to the result), once in
 * MPFR's own exponent range and once in the x87 extended format's range with
 * its subnormals; then a product of two large GMP integers. Built natively
 * and for WebAssembly (32-bit limbs there, 64-bit here), the two programs must
 * print the same bytes; the first line, the libraries' versions and MPFR's
 * applied patches, must be the same too.
 */
#include <gmp.h>
#include <inttypes.h>
#include <math.h>
#include <mpfr.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

enum { PRECISION = 64 };

static const char* const arguments[] = {
    "0",
    "-0",
    "1",
    "-1",
    "0.5",
    "-0.75",
    "3",
    "7.3",
    "1e-5",
    "-2.5e-17",
    "3.14159265358979323846264338327950288",
    "100",
    "-1000.25",
    "16383.5",
    "16384",
    "-16446",
    "1e-4940",
    "-1e-4950",
    "1e300",
    "-6.02214076e23",
    "@Inf@",
    "-@Inf@",
    "@NaN@",
};
enum { ARGUMENT_COUNT = sizeof arguments / sizeof arguments[0] };

typedef int (*unary_function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

static const struct {
    const char* name;
    unary_function function;
} unary_functions[] = {
    {"exp2m1", mpfr_exp2m1},
    {"sin", mpfr_sin},
    {"log2", mpfr_log2},
};

/* In the x87 range a result is also rounded to the subnormal it would be
   there; elsewhere subnormalizing changes nothing. */
static int in_range(mpfr_ptr result, int ternary) {
    ternary = mpfr_check_range(result, ternary, MPFR_RNDN);
    return mpfr_subnormalize(result, ternary, MPFR_RNDN);
}

/* The result, and the double nearest to it by its bits (MPFR converts with
   code of its own where it knows the double's format); a NaN's bits are the
   processor's own, and only its being a NaN is compared. */
static void print_result(mpfr_srcptr result, int ternary) {
    mpfr_flags_t flags = mpfr_flags_save();
    double nearest = mpfr_get_d(result, MPFR_RNDN);
    uint64_t bits;
    memcpy(&bits, &nearest, sizeof bits);
    char nearest_text[17] = "nan";
    if (!isnan(nearest))
        snprintf(nearest_text, sizeof nearest_text, "%016" PRIx64, bits);
    mpfr_printf(" = %Ra ternary %d flags %#x double %s\n", result, (ternary > 0) - (ternary < 0),
                (unsigned)flags, nearest_text);
}

static void read_argument(mpfr_ptr x, const char* text) {
    in_range(x, mpfr_set_str(x, text, 10, MPFR_RNDN));
}

static void print_functions(const char* range) {
    mpfr_t x, y, result;
    mpfr_inits2(PRECISION, x, y, result, (mpfr_ptr)0);
    for (int i = 0; i < ARGUMENT_COUNT; ++i) {
        read_argument(x, arguments[i]);
        for (size_t f = 0; f < sizeof unary_functions / sizeof unary_functions[0]; ++f) {
            mpfr_clear_flags();
            int ternary = in_range(result, unary_functions[f].function(result, x, MPFR_RNDN));
            mpfr_printf("%s: %s(%Ra)", range, unary_functions[f].name, x);
            print_result(result, ternary);
        }
        for (int j = 0; j < ARGUMENT_COUNT; ++j) {
            read_argument(y, arguments[j]);
            mpfr_clear_flags();
            int ternary = in_range(result, mpfr_atan2(result, y, x, MPFR_RNDN));
            mpfr_printf("%s: atan2(%Ra, %Ra)", range, y, x);
            print_result(result, ternary);
        }
    }
    mpfr_clears(x, y, result, (mpfr_ptr)0);
}

/* Large enough for GMP's Toom multiplications with either limb size. */
static void print_product(void) {
    mpz_t a, b, product;
    mpz_inits(a, b, product, (mpz_ptr)0);
    mpz_ui_pow_ui(a, 3, 40000);
    mpz_ui_pow_ui(b, 7, 30000);
    mpz_add_ui(b, b, 1);
    mpz_mul(product, a, b);
    gmp_printf("3^40000 * (7^30000 + 1) = %Zx\n", product);
    mpz_neg(a, a);
    mpz_mul(product, product, a);
    gmp_printf("-3^80000 * (7^30000 + 1) = %Zx\n", product);
    mpz_clears(a, b, product, (mpz_ptr)0);
}

int main(void) {
    printf("GMP %s, MPFR %s, patches \"%s\"\n", gmp_version, mpfr_get_version(),
           mpfr_get_patches());
    print_functions("mpfr");
    /* The x87 extended format: 64-bit significand, largest 2^16384 - 2^16320,
       smallest subnormal 2^-16445. */
    mpfr_set_emax(16384);
    mpfr_set_emin(-16444);
    print_functions("x87");
    print_product();
    return 0;
}
