// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The fields of an 80-bit extended value as integers: the 64-bit significand
// with its explicit leading bit, and the sign with the 15-bit biased
// exponent. Held as integers, they say nothing about byte order.
#pragma once

#include <cstdint>

namespace velmora {

inline constexpr int kExponentBias = 16383;
inline constexpr int kInfiniteBiasedExponent = 0x7FFF;

struct ExtendedBits {
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;

    constexpr bool negative() const { return (signAndExponent >> 15) != 0; }
    constexpr int biasedExponent() const { return signAndExponent & 0x7FFF; }
    constexpr bool isInfinityOrNan() const { return biasedExponent() == kInfiniteBiasedExponent; }
    constexpr bool isInfinity() const { return isInfinityOrNan() && (significand << 1) == 0; }
    constexpr bool isNan() const { return isInfinityOrNan() && (significand << 1) != 0; }
};

// An exact constant, significand × 2^exponent, from which either model
// builds its own value.
struct ExtendedConstant {
    std::uint64_t significand;
    int exponent;
};

} // namespace velmora
