// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The single steps of the floating-point unit: operand order, rounding to the
// narrower formats, and the fault each raises with the unit left clean.
#include "failure/failure.h"
#include "solver/numeric_model/x87/steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace x87 = velmora::x87;
using velmora::Failure;
using velmora::FailureKind;

// π rounded to a 64-bit significand, as the program holds it.
constexpr long double kPi = 0xC90FDAA22168C235p-62L;

class X87Test : public ::testing::Test {
protected:
    void SetUp() override { x87::Unit::Reset(); }
    void TearDown() override {
        EXPECT_EQ(x87::Unit::ControlWord(), x87::kControlWord);
        EXPECT_EQ(x87::Unit::StatusWord() & x87::kFaultFlags, 0);
    }

    static void ExpectFault(const std::function<void()>& step, FailureKind kind,
                            const std::string& message) {
        try {
            step();
            ADD_FAILURE() << "no failure, expected: " << message;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind(), kind);
            EXPECT_EQ(failure.message(), message);
        }
    }
};

TEST_F(X87Test, ArithmeticKeepsOperandOrder) {
    EXPECT_EQ(x87::Subtract(x87::checked, 3.0L, 4.0L), -1.0L);
    EXPECT_EQ(x87::Divide(x87::checked, 1.0L, 4.0L), 0.25L);
    EXPECT_EQ(x87::Add(x87::checked, 0.5L, 0.25L), 0.75L);
    EXPECT_EQ(x87::Multiply(x87::checked, -3.0L, 4.0L), -12.0L);
    // atan(-1 / 1), not atan(1 / -1) = 3π/4. The x87 is within one unit of
    // the exact -π/4, and processors differ in which way they round: the
    // nearest value or the one beyond it, 0.77 units from the exact value.
    const long double angle = x87::ArcTangent(x87::checked, -1.0L, 1.0L);
    EXPECT_TRUE(angle == -kPi / 4 || angle == std::nextafter(-kPi / 4, 0.0L)) << angle;
}

TEST_F(X87Test, ArithmeticRoundsToExtended) {
    // 1/3 in extended differs from 1/3 in double.
    EXPECT_NE(static_cast<double>(x87::Divide(x87::checked, 1.0L, 3.0L)),
              x87::Divide(x87::checked, 1.0L, 3.0L));
    EXPECT_EQ(x87::Add(x87::checked, 1.0L, 0x1p-64L), 1.0L); // a tie rounds to even
    EXPECT_EQ(x87::Add(x87::checked, 1.0L, 0x1p-63L), 1.0L + 0x1p-63L);
}

TEST_F(X87Test, StoresRoundToNearest) {
    EXPECT_EQ(x87::StoreSingle(x87::checked, 5.1L), 5.099999904632568359375f);
    EXPECT_EQ(x87::StoreDouble(x87::checked, 1.0L / 3.0L), 1.0 / 3.0);
    EXPECT_EQ(x87::StoreSingle(x87::checked, 1e-50L), 0.0f); // underflow is silent
    EXPECT_EQ(x87::StoreSingle(x87::checked, 340282346638528859811704183484516925440.0L),
              std::numeric_limits<float>::max());
}

TEST_F(X87Test, FaultsBecomeFailures) {
    ExpectFault([] { x87::Divide(x87::checked, 1.0L, 0.0L); }, FailureKind::DivisionByZero,
                "Floating point division by zero");
    ExpectFault([] { x87::Divide(x87::checked, 0.0L, 0.0L); }, FailureKind::InvalidOperation,
                "Invalid floating point operation");
    ExpectFault([] { x87::StoreSingle(x87::checked, 1e39L); }, FailureKind::Overflow,
                "Floating point overflow");
    ExpectFault([] { x87::StoreDouble(x87::checked, 1e309L); }, FailureKind::Overflow,
                "Floating point overflow");
    ExpectFault([] { x87::Multiply(x87::checked, 1e4000L, 1e4000L); }, FailureKind::Overflow,
                "Floating point overflow");
    ExpectFault([] { x87::NaturalLog(x87::checked, 0.0L); }, FailureKind::DivisionByZero,
                "Floating point division by zero");
    ExpectFault([] { x87::NaturalLog(x87::checked, -1.0L); }, FailureKind::InvalidOperation,
                "Invalid floating point operation");
}

TEST_F(X87Test, SineAndCosineAreZeroFromTwoToThe63) {
    const long double limit = 0x1p63L;
    EXPECT_EQ(x87::Sine(x87::checked, limit), 0.0L);
    EXPECT_EQ(x87::Cosine(x87::checked, -limit), 0.0L);
    EXPECT_EQ(x87::Sine(x87::checked, 1e30L), 0.0L);
    EXPECT_NE(x87::Sine(x87::checked, std::nextafter(limit, 0.0L)), 0.0L);
    EXPECT_EQ(x87::Sine(x87::checked, 0.0L), 0.0L);
    EXPECT_EQ(x87::Cosine(x87::checked, 0.0L), 1.0L);
}

TEST_F(X87Test, EvaluateNamesTheFirstFaultOfAFormula) {
    // 1 ÷ 0 raises division by zero; inf − inf then raises invalid operation.
    // The sticky flags hold both; the failure must be the first one's.
    auto formula = [](auto m) {
        const long double infinite = x87::Divide(m, 1.0L, 0.0L);
        return x87::Subtract(m, infinite, infinite);
    };
    ExpectFault([&] { x87::Unit::Evaluate(formula); }, FailureKind::DivisionByZero,
                "Floating point division by zero");
    EXPECT_EQ(x87::Unit::Evaluate([](auto m) { return x87::Divide(m, 1.0L, 4.0L); }), 0.25L);
}

TEST_F(X87Test, UncheckedStepsOnlyRaiseFlags) {
    const long double r = x87::Divide(x87::unchecked, 1.0L, 0.0L);
    EXPECT_TRUE(std::isinf(r));
    EXPECT_EQ(x87::Unit::StatusWord() & x87::kFaultFlags, x87::kZeroDivide);
    x87::Unit::ClearFlags();
}

TEST_F(X87Test, ResetRestoresTheProgramState) {
    x87::Unit::SetControlWord(0x0C7F); // round toward zero, 24-bit precision
    x87::Divide(x87::checked, 1.0L, 3.0L);
    x87::Unit::Reset();
    EXPECT_EQ(x87::Unit::ControlWord(), x87::kControlWord);
}
