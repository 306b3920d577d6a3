// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Fractions in [0, 1) held as 128-bit integers, value × 2^128: the working
// numbers of the fixed-point transcendental steps. Every operation here
// rounds down, by less than one unit of 2^-128, so an error bound is a count
// of such units.
#pragma once

#include "solver/numeric_model/portable/rounding.h"
#include "solver/numeric_model/portable/transcendental_tables.h"

#include <bit>
#include <cstdint>

namespace velmora::portable::detail {

constexpr Wide FromConstant(WideConstant constant) {
    return (Wide{constant.high} << 64) | constant.low;
}

// a × b / 2^128, rounded down: the product of two fractions.
constexpr Wide MultiplyFractions(Wide a, Wide b) {
    const std::uint64_t a1 = static_cast<std::uint64_t>(a >> 64);
    const std::uint64_t a0 = static_cast<std::uint64_t>(a);
    const std::uint64_t b1 = static_cast<std::uint64_t>(b >> 64);
    const std::uint64_t b0 = static_cast<std::uint64_t>(b);
    const Wide low = Wide{a0} * b0;
    const Wide cross1 = Wide{a0} * b1;
    const Wide cross2 = Wide{a1} * b0;
    const Wide middle = (low >> 64) + static_cast<std::uint64_t>(cross1) +
                        static_cast<std::uint64_t>(cross2); // below 3 × 2^64
    return Wide{a1} * b1 + (cross1 >> 64) + (cross2 >> 64) + (middle >> 64);
}

// numerator × 2^128 / denominator rounded down, for numerator < denominator:
// the quotient as a fraction. One bit a round, as long division does it.
constexpr Wide DivideToFraction(Wide numerator, Wide denominator) {
    Wide quotient = 0;
    Wide remainder = numerator;
    for (int bit = 0; bit < 128; ++bit) {
        const bool carry = (remainder >> 127) != 0; // remainder × 2 passes 2^128
        remainder <<= 1;
        quotient <<= 1;
        if (carry || remainder >= denominator) {
            remainder -= denominator;
            quotient |= 1;
        }
    }
    return quotient;
}

// 1/n for n >= 2 as a fraction, rounded down.
constexpr Wide Reciprocal(std::uint64_t n) {
    return ~Wide{0} / n; // (2^128 − 1) / n: the same as 2^128 / n unless n divides 2^128
}

} // namespace velmora::portable::detail
