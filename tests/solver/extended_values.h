// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Expected values written as long double literals, and the model's values
// seen as long double for comparisons and messages. long double holds every
// extended value exactly on x86 processors, where it is the 80-bit format
// itself, and on those where it is the 128-bit format (same exponent range,
// wider significand); there these conversions are exact. Elsewhere (a
// long double that is a double, or a pair of doubles with the double's
// exponent range) the tests built on it are not built at all.
#pragma once

#include "solver/numeric_model/arithmetic.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace velmora::test {

static_assert(LDBL_MANT_DIG >= 64 && LDBL_MAX_EXP >= 16384 && LDBL_MIN_EXP <= -16381,
              "long double cannot hold every extended value here: tests that take it as "
              "their reference would compare with other numbers");

#if defined(VELMORA_ARITHMETIC_X87)

inline Extended ToExtended(long double value) {
    return value;
}
inline long double ToLongDouble(Extended value) {
    return value;
}

#else

// Rounded to a 64-bit significand, ties to even, where long double is wider.
inline Extended ToExtended(long double value) {
    if (std::isnan(value)) {
        return fpu::Nan();
    }
    if (std::isinf(value)) {
        return value < 0 ? -fpu::Infinity() : fpu::Infinity();
    }
    if (value == 0) {
        return std::signbit(value) ? -fpu::FromUnsigned(0) : fpu::FromUnsigned(0);
    }
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    // Below the normal range the significand keeps fewer bits.
    const int bits = exponent < -16381 ? 64 - (-16381 - exponent) : 64;
    const long double scaled = std::nearbyint(std::ldexp(fraction, bits));
    const Extended magnitude =
        fpu::FromConstant({static_cast<std::uint64_t>(scaled), exponent - bits});
    return value < 0 ? -magnitude : magnitude;
}

inline long double ToLongDouble(Extended value) {
    const ExtendedBits bits = fpu::Bits(value);
    long double magnitude;
    if (bits.isNan()) {
        magnitude = NAN;
    } else if (bits.isInfinity()) {
        magnitude = INFINITY;
    } else {
        const int biased = bits.biasedExponent() == 0 ? 1 : bits.biasedExponent();
        magnitude =
            std::ldexp(static_cast<long double>(bits.significand), biased - kExponentBias - 63);
    }
    return bits.negative() ? -magnitude : magnitude;
}

#endif

// A long double literal as the 80-bit format holds it: the literal itself on
// x86, rounded to a 64-bit significand where long double is wider (0.0025L
// there keeps bits that no extended value has).
inline long double AsExtended(long double literal) {
    return ToLongDouble(ToExtended(literal));
}

} // namespace velmora::test
