// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The portable model's 80-bit value: the x87 extended format held as its
// two integer fields, with the basic steps done in integer arithmetic and
// rounded as the x87 rounds them at 64-bit precision, to nearest even: the
// same results, the same special values and the same flags, on any
// processor.
#pragma once

#include "solver/numeric_model/bit_cast.h"
#include "solver/numeric_model/extended_bits.h"
#include "solver/numeric_model/model_contract.h"

#include <bit>
#include <compare>
#include <cstdint>

namespace velmora::portable {

using namespace numeric_model;

// The words of the emulated unit: the sticky flags of every step since they
// were last cleared, and the control word the program set (kept for the
// callers that read it back; the steps always round to nearest at 64 bits
// with every exception masked). Each thread has its own, as each has its
// own x87 registers.
struct Registers {
    std::uint16_t control = kControlWord;
    std::uint16_t status = 0;
};
inline constinit thread_local Registers registers;

inline void Raise(std::uint16_t flags) {
    registers.status |= flags;
}

class Extended {
public:
    constexpr Extended() = default;
    constexpr explicit Extended(ExtendedBits bits) : bits_(bits) {}
    // Loading a single or a double is exact.
    constexpr Extended(float value) : bits_(Widen(BitCast<std::uint32_t>(value), 23, 8)) {}
    constexpr Extended(double value) : bits_(Widen(BitCast<std::uint64_t>(value), 52, 11)) {}

    constexpr ExtendedBits bits() const { return bits_; }

private:
    // The narrower format's fields into extended ones: the exponent rebiased,
    // the significand given its explicit leading bit, subnormals normalized.
    static constexpr ExtendedBits Widen(std::uint64_t raw, int fractionBits, int exponentBits) {
        const std::uint16_t sign =
            static_cast<std::uint16_t>((raw >> (fractionBits + exponentBits)) << 15);
        const int exponentMask = (1 << exponentBits) - 1;
        const int bias = exponentMask >> 1;
        const int biased = static_cast<int>((raw >> fractionBits) & exponentMask);
        const std::uint64_t fraction = raw & ((std::uint64_t{1} << fractionBits) - 1);
        if (biased == exponentMask) {
            return {(std::uint64_t{1} << 63) | (fraction << (63 - fractionBits)),
                    static_cast<std::uint16_t>(sign | kInfiniteBiasedExponent)};
        }
        if (biased == 0) {
            if (fraction == 0) {
                return {0, sign};
            }
            const int shift = std::countl_zero(fraction);
            const int exponent = 1 - bias - (shift - (63 - fractionBits));
            return {fraction << shift,
                    static_cast<std::uint16_t>(sign | (exponent + kExponentBias))};
        }
        return {(std::uint64_t{1} << 63) | (fraction << (63 - fractionBits)),
                static_cast<std::uint16_t>(sign | (biased - bias + kExponentBias))};
    }

    ExtendedBits bits_;
};

// significand × 2^exponent, normalized; exact within the format's range.
constexpr Extended FromConstant(ExtendedConstant constant) {
    if (constant.significand == 0) {
        return Extended();
    }
    const int shift = std::countl_zero(constant.significand);
    const int biased = constant.exponent + 63 - shift + kExponentBias;
    if (biased <= 0) { // a subnormal: the significand as far as the format holds it
        return Extended(ExtendedBits{constant.significand >> (1 - biased - shift), 0});
    }
    return Extended(
        ExtendedBits{constant.significand << shift, static_cast<std::uint16_t>(biased)});
}

constexpr Extended Infinity() {
    return Extended(ExtendedBits{std::uint64_t{1} << 63, kInfiniteBiasedExponent});
}

// The default NaN of an invalid operation ("real indefinite").
constexpr Extended Nan() {
    return Extended(ExtendedBits{std::uint64_t{3} << 62, 0x8000 | kInfiniteBiasedExponent});
}

// The basic steps, each correctly rounded to a 64-bit significand with the
// extended exponent range, raising the status flags as the x87 does.
Extended AddValues(Extended a, Extended b);
Extended SubtractValues(Extended a, Extended b);
Extended MultiplyValues(Extended a, Extended b);
Extended DivideValues(Extended a, Extended b);
Extended RoundToIntegral(Extended x);                     // frndint
Extended ScaleByPowerOfTwoValues(Extended x, Extended n); // fscale
float StoreToSingle(Extended x);                          // fst m32
double StoreToDouble(Extended x);                         // fst m64
// The order of two values as fucom finds it: unordered when either is a NaN
// or an encoding the x87 does not support (a pseudo-NaN, a pseudo-infinity,
// an unnormal), which also raise invalid operation, as a signalling NaN does;
// +0 equals -0.
std::partial_ordering Compare(Extended a, Extended b);

// The transcendental steps, correctly rounded (fixed point, MPFR behind it).
Extended TwoToXMinusOneValue(Extended x);         // f2xm1, |x| <= 1
Extended YLog2XValue(Extended x, Extended y);     // fyl2x: y × log2 x
Extended ArcTangentValue(Extended y, Extended x); // fpatan: atan(y / x)
// fsin and fcos: false, the operand left as it is, when |x| >= 2^63.
bool SineValue(Extended x, Extended& result);
bool CosineValue(Extended x, Extended& result);

inline Extended operator+(Extended a, Extended b) {
    return AddValues(a, b);
}
inline Extended operator-(Extended a, Extended b) {
    return SubtractValues(a, b);
}
inline Extended operator*(Extended a, Extended b) {
    return MultiplyValues(a, b);
}
inline Extended operator/(Extended a, Extended b) {
    return DivideValues(a, b);
}
constexpr Extended operator-(Extended a) {
    ExtendedBits bits = a.bits();
    bits.signAndExponent ^= 0x8000;
    return Extended(bits);
}
inline std::partial_ordering operator<=>(Extended a, Extended b) {
    return Compare(a, b);
}
inline bool operator==(Extended a, Extended b) {
    return Compare(a, b) == 0;
}

} // namespace velmora::portable
