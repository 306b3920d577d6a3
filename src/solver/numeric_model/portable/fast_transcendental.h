// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The transcendental steps on their common arguments, in 128-bit fixed
// point: each gives the value to about 120 bits with a proven bound on its
// error, and the value is rounded only when every number within that bound
// rounds to the same extended value (Ziv's test). Otherwise, or outside the
// arguments handled here, the caller asks MPFR. Either way the result is the
// correctly rounded one.
#pragma once

#include "solver/numeric_model/portable/rounding.h"

#include <optional>

namespace velmora::portable::detail {

// The value lies within error × 2^exponent of significand × 2^exponent, with
// the significand's leading bit at bit 127.
struct Approximation {
    bool negative;
    int exponent;
    Wide significand;
    Wide error;
};

// 2^x − 1 for 2^-32 <= |x| < 1.
std::optional<Approximation> ApproximateTwoToXMinusOne(const Unpacked& x);
// y × log2 x for a normal x > 0 that is not a power of two, y finite and not zero.
std::optional<Approximation> ApproximateYLog2X(const Unpacked& x, const Unpacked& y);
// atan y for 2^-32 <= |y| <= 2^32.
std::optional<Approximation> ApproximateArcTangent(const Unpacked& y);
// sin x (cosine false) or cos x (cosine true) as fsin and fcos take them, x
// less the nearest multiple of π₆₆/2 first, for 2^-32 <= |x| < 2^20.
std::optional<Approximation> ApproximateTrigonometric(const Unpacked& x, bool cosine);

// The approximation rounded to the extended format, raising inexact, when
// the rounding is certain and the result normal; nothing otherwise, with no
// flag raised.
std::optional<Extended> RoundIfCertain(const std::optional<Approximation>& approximation);

} // namespace velmora::portable::detail
