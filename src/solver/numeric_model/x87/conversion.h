// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// What the number texts need of the x87 model beyond its steps: the value's
// fields, exact constants, integer conversions, and the masked settings that
// parsing runs under.
#pragma once

#include "solver/numeric_model/bit_cast.h"
#include "solver/numeric_model/extended_bits.h"
#include "solver/numeric_model/x87/steps.h"

#include <cmath>
#include <cstdint>

namespace velmora::x87 {

using Extended = Unit::Extended;

// The value as the unit stores it: significand, then sign and exponent, then
// padding to the size of long double.
struct StoredExtended {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::uint16_t padding[3];
};

inline ExtendedBits Bits(Extended value) {
    const auto stored = BitCast<StoredExtended>(value);
    return {stored.significand, stored.signAndExponent};
}

inline Extended FromBits(ExtendedBits bits) {
    return BitCast<Extended>(StoredExtended{bits.significand, bits.signAndExponent, {}});
}

// significand × 2^exponent, exact for every value of the format; the powers
// of two are built by squaring, so the compiler folds it.
constexpr Extended FromConstant(ExtendedConstant constant) {
    long double value = static_cast<long double>(constant.significand);
    long double factor = constant.exponent < 0 ? 0.5L : 2.0L;
    for (int e = constant.exponent < 0 ? -constant.exponent : constant.exponent; e != 0; e >>= 1) {
        if (e & 1) {
            value *= factor;
        }
        if (e > 1) {
            factor *= factor;
        }
    }
    return value;
}

inline Extended FromUnsigned(std::uint64_t integer) {
    return static_cast<long double>(integer);
}

// An integer below 2^63, loaded by one fild.
inline Extended FromSmallInteger(std::int64_t integer) {
    return static_cast<long double>(integer);
}

inline Extended Infinity() {
    return HUGE_VALL;
}

inline bool IsInfinite(Extended value) {
    return std::isinf(value);
}

inline Extended Magnitude(Extended value) {
    return std::fabs(value);
}

// frndint under the settings in force, no flag tested.
inline Extended RoundToIntegerMasked(Extended x) {
    long double r;
    asm("frndint" : "=t"(r) : "0"(x));
    return r;
}

// An integral value in [0, 2^64) as an integer. fistp converts signed
// values only, so the upper half is shifted down by 2^63 first (exactly).
inline std::uint64_t IntegralToUnsigned(Extended integral) {
    constexpr long double kTwoTo63 = 0x1p63L;
    std::int64_t low;
    if (integral < kTwoTo63) {
        asm("fistpll %0" : "=m"(low) : "t"(integral) : "st");
        return static_cast<std::uint64_t>(low);
    }
    const long double reduced = integral - kTwoTo63;
    asm("fistpll %0" : "=m"(low) : "t"(reduced) : "st");
    return static_cast<std::uint64_t>(low) + (std::uint64_t{1} << 63);
}

// Conversion runs with every exception masked and gives the caller back its
// control word, whatever the outcome.
class ConversionScope {
public:
    ConversionScope() : saved_(Unit::ControlWord()) {
        if (saved_ != kControlWord) {
            Unit::SetControlWord(kControlWord);
        }
    }
    ~ConversionScope() {
        if (saved_ != kControlWord) {
            Unit::SetControlWord(saved_);
        }
    }
    ConversionScope(const ConversionScope&) = delete;
    ConversionScope& operator=(const ConversionScope&) = delete;

    // Floating point steps have no dependency on the control word that the
    // compiler sees, so it may move them across the switches; passing their
    // operands and results through an empty asm statement keeps them inside.
    static std::uint64_t Inside(std::uint64_t operand) {
        asm volatile("" : "+r"(operand));
        return operand;
    }
    static long double Inside(long double result) {
        asm volatile("" : "+t"(result));
        return result;
    }

private:
    std::uint16_t saved_;
};

} // namespace velmora::x87
