// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The constants and primitive steps the ten operations' formulas are built
// from, in either mode of the steps (see fpu::Unit::Evaluate).
#pragma once

#include "solver/numeric_model/arithmetic.h"

namespace velmora {
inline namespace VELMORA_MODEL {

// π rounded to a 64-bit significand (significand 0xC90FDAA22168C235).
inline constexpr Extended kPi = fpu::FromConstant({0xC90FDAA22168C235, -62});
inline constexpr float k180 = 180.0f;
inline constexpr float kOneHalf = 0.5f;

// base^exponent as e^(exponent × ln base), returned rounded to double.
template <fpu::Mode mode> double PowerOf(fpu::ModeTag<mode> m, float base, float exponent) {
    using namespace fpu;
    const Extended t = Multiply(m, exponent, NaturalLog(m, base));
    // e^t = 2^(t × log2 e), split into an integer n and a fraction |f| <= 1/2.
    const Extended u = Multiply(m, t, Log2e());
    const Extended n = RoundToInteger(m, u);
    const Extended f = Subtract(m, u, n);
    const Extended power = ScaleByPowerOfTwo(m, Add(m, TwoToXMinusOne(m, f), 1.0f), n);
    return StoreDouble(m, power);
}

// (π × degrees) ÷ 180, the product rounded first.
template <fpu::Mode mode> Extended DegreesToRadians(fpu::ModeTag<mode> m, float degrees) {
    return fpu::Divide(m, fpu::Multiply(m, kPi, degrees), k180);
}

// (radians × 180) ÷ π.
template <fpu::Mode mode> Extended RadiansToDegrees(fpu::ModeTag<mode> m, Extended radians) {
    return fpu::Divide(m, fpu::Multiply(m, radians, k180), kPi);
}

} // namespace VELMORA_MODEL
} // namespace velmora
