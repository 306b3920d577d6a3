// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

#include "failure/failure.h"
#include "solver/extended_values.h"
#include "solver/numeric_model/formula_steps.h"
#include "solver/numeric_model/solver_state.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velmora;
using velmora::test::ToExtended;
using velmora::test::ToLongDouble;

TEST(PowerOf, SquareRoots) {
    InitFloatingPoint();
    // Exact on every processor: the logarithm and the power are within a
    // few units of the extended format, and the double that holds the
    // result is 2^11 of those units wide, so only an error a thousand times
    // larger could move an exact root off its double.
    EXPECT_EQ(PowerOf(fpu::checked, 25.0f, 0.5f), 5.0);
    EXPECT_EQ(PowerOf(fpu::checked, 1.0f, 0.5f), 1.0);
    EXPECT_EQ(PowerOf(fpu::checked, 16.0f, 0.5f), 4.0);
    // Not a square-root instruction: within one unit in the last place.
    for (float base : {2.0f, 3.0f, 26.009998321533203125f, 1e-30f, 3e38f}) {
        const double root = PowerOf(fpu::checked, base, 0.5f);
        EXPECT_NEAR(root, std::sqrt(static_cast<double>(base)),
                    std::ldexp(1.0, std::ilogb(root) - 52))
            << base;
    }
}

TEST(PowerOf, ZeroAndNegativeBasesFail) {
    InitFloatingPoint();
    try {
        PowerOf(fpu::checked, 0.0f, 0.5f);
        FAIL();
    } catch (const Failure& f) {
        EXPECT_EQ(f.message(), "Floating point division by zero");
    }
    try {
        PowerOf(fpu::checked, -1.0f, 0.5f);
        FAIL();
    } catch (const Failure& f) {
        EXPECT_EQ(f.message(), "Invalid floating point operation");
    }
    EXPECT_EQ(fpu::Unit::StatusWord() & fpu::kFaultFlags, 0);
}

TEST(AngleConversion, UsesTheRoundedPi) {
    InitFloatingPoint();
    EXPECT_EQ(ToLongDouble(kPi), 3.141592653589793238512808959406186204432L);
    EXPECT_EQ(ToLongDouble(DegreesToRadians(fpu::checked, 180.0f)), ToLongDouble(kPi));
    EXPECT_EQ(ToLongDouble(RadiansToDegrees(fpu::checked, kPi)), 180.0L);
    // The product is rounded before the division: (π × 30) ÷ 180, where
    // π × 30 rounds to 0xBC7EDCF7FF523612p-57 and the quotient to
    // 0x860A91C16B9B2C24p-64; from the exact product it would end in ...2C23.
    const ExtendedBits sixth = fpu::Bits(DegreesToRadians(fpu::checked, 30.0f));
    EXPECT_EQ(sixth.significand, 0x860A91C16B9B2C24u);
    EXPECT_EQ(sixth.biasedExponent(), kExponentBias - 1);
    // cos of the rounded right angle is tiny but not zero.
    const long double cosine =
        ToLongDouble(fpu::Cosine(fpu::checked, DegreesToRadians(fpu::checked, 90.0f)));
    EXPECT_NE(cosine, 0.0L);
    EXPECT_LT(std::fabs(cosine), 1e-18L);
}
