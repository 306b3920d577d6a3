// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Decimal scaling, x × 10^n, by the correctly rounded powers of ten of the
// tables: used by reading a number and by writing one.
#pragma once

#include "solver/number_text/powers_of_ten_constants.h"
#include "solver/numeric_model/arithmetic.h"

#include <array>
#include <cstdlib>

namespace velmora {
inline namespace VELMORA_MODEL {

namespace detail {

template <std::size_t size>
constexpr std::array<Extended, size>
ExtendedValues(const std::array<ExtendedConstant, size>& constants) {
    std::array<Extended, size> values{};
    for (std::size_t i = 0; i < size; ++i) {
        values[i] = fpu::FromConstant(constants[i]);
    }
    return values;
}

} // namespace detail

// 10^0..10^31, 10^(32k) for k = 1..15, 10^(512k) for k = 1..9, each rounded
// to the nearest extended value.
inline constexpr std::array<Extended, 32> kPowersOfTenSmall =
    detail::ExtendedValues(kPowerOfTenSmallConstants);
inline constexpr std::array<Extended, 15> kPowersOfTenMedium =
    detail::ExtendedValues(kPowerOfTenMediumConstants);
inline constexpr std::array<Extended, 9> kPowersOfTenLarge =
    detail::ExtendedValues(kPowerOfTenLargeConstants);

// From a scale of 10^±5120 on, the result is taken as zero or infinity.
inline constexpr int kScaleLimit = 5120;

// x × 10^n for x >= 0, by at most three table factors, each product or
// quotient rounded to extended under the settings in force.
inline Extended ScaleByPowerOfTen(Extended x, int n) {
    if (n == 0) {
        return x;
    }
    const int a = std::abs(n);
    if (a >= kScaleLimit) {
        return n < 0 ? fpu::FromUnsigned(0) : fpu::Infinity();
    }
    const bool up = n > 0;
    auto apply = [up](Extended value, Extended factor) {
        return up ? value * factor : value / factor;
    };
    x = apply(x, kPowersOfTenSmall[a % 32]);
    if (a >= 32 && (a / 32) % 16 != 0) {
        x = apply(x, kPowersOfTenMedium[(a / 32) % 16 - 1]);
    }
    if (a >= 512) {
        x = apply(x, kPowersOfTenLarge[a / 512 - 1]);
    }
    return x;
}

} // namespace VELMORA_MODEL
} // namespace velmora
