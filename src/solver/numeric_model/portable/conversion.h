// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// What the number texts need of the portable model beyond its steps, the
// same functions the x87 model offers: the value's fields, exact constants,
// integer conversions, and the settings scope of parsing (nothing to switch
// here: the steps always round to nearest at 64 bits, flags only sticky).
#pragma once

#include "solver/numeric_model/extended_bits.h"
#include "solver/numeric_model/portable/steps.h"

#include <bit>
#include <cstdint>

namespace velmora::portable {

inline ExtendedBits Bits(Extended value) {
    return value.bits();
}

constexpr Extended FromUnsigned(std::uint64_t integer) {
    return FromConstant({integer, 0});
}

inline Extended FromSmallInteger(std::int64_t integer) {
    const Extended magnitude = FromUnsigned(integer < 0 ? 0 - static_cast<std::uint64_t>(integer)
                                                        : static_cast<std::uint64_t>(integer));
    return integer < 0 ? -magnitude : magnitude;
}

inline bool IsInfinite(Extended value) {
    return value.bits().isInfinity();
}

inline Extended Magnitude(Extended value) {
    ExtendedBits bits = value.bits();
    bits.signAndExponent &= 0x7FFF;
    return Extended(bits);
}

inline Extended RoundToIntegerMasked(Extended x) {
    return RoundToIntegral(x);
}

// An integral value in [0, 2^64) as an integer.
inline std::uint64_t IntegralToUnsigned(Extended integral) {
    const ExtendedBits bits = integral.bits();
    const int exponent = bits.biasedExponent() - kExponentBias;
    if (bits.significand == 0 || exponent < 0) {
        return 0;
    }
    return bits.significand >> (63 - exponent);
}

class ConversionScope {
public:
    ConversionScope() {}
    ~ConversionScope() {}
    ConversionScope(const ConversionScope&) = delete;
    ConversionScope& operator=(const ConversionScope&) = delete;

    static std::uint64_t Inside(std::uint64_t operand) { return operand; }
    static Extended Inside(Extended result) { return result; }
};

} // namespace velmora::portable
