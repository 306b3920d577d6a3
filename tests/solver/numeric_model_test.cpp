#include "failure.h"
#include "numeric_model.h"
#include "x87.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velmora;

TEST(PowerOf, SquareRoots) {
    InitFloatingPoint();
    EXPECT_EQ(PowerOf(x87::checked, 25.0f, 0.5f), 5.0);
    EXPECT_EQ(PowerOf(x87::checked, 1.0f, 0.5f), 1.0);
    EXPECT_EQ(PowerOf(x87::checked, 16.0f, 0.5f), 4.0);
    // Not a square-root instruction: within one unit in the last place.
    for (float base : {2.0f, 3.0f, 26.009998321533203125f, 1e-30f, 3e38f}) {
        const double root = PowerOf(x87::checked, base, 0.5f);
        EXPECT_NEAR(root, std::sqrt(static_cast<double>(base)),
                    std::ldexp(1.0, std::ilogb(root) - 52))
            << base;
    }
}

TEST(PowerOf, ZeroAndNegativeBasesFail) {
    InitFloatingPoint();
    try {
        PowerOf(x87::checked, 0.0f, 0.5f);
        FAIL();
    } catch (const Failure& f) {
        EXPECT_EQ(f.message(), "Floating point division by zero");
    }
    try {
        PowerOf(x87::checked, -1.0f, 0.5f);
        FAIL();
    } catch (const Failure& f) {
        EXPECT_EQ(f.message(), "Invalid floating point operation");
    }
    EXPECT_EQ(x87::StatusWord() & x87::kFaultFlags, 0);
}

TEST(AngleConversion, UsesTheRoundedPi) {
    InitFloatingPoint();
    EXPECT_EQ(kPi, 3.141592653589793238512808959406186204432L);
    EXPECT_EQ(DegreesToRadians(x87::checked, 180.0f), kPi);
    EXPECT_EQ(RadiansToDegrees(x87::checked, kPi), 180.0L);
    // The product is rounded before the division: (π × 30) ÷ 180.
    const long double product = kPi * 30.0L;
    EXPECT_EQ(DegreesToRadians(x87::checked, 30.0f), product / 180.0L);
    // cos of the rounded right angle is tiny but not zero.
    const long double cosine = x87::Cosine(x87::checked, DegreesToRadians(x87::checked, 90.0f));
    EXPECT_NE(cosine, 0.0L);
    EXPECT_LT(std::fabs(cosine), 1e-18L);
}
