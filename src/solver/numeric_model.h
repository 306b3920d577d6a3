// The working values shared by the ten operations and the primitive steps
// their formulas are built from.
#pragma once

#include "x87.h"

namespace velmora {

// Inputs are held in single precision and results in double: every entered
// number is rounded to single when stored, every result to double before it
// is shown. Intermediate values are extended (long double).
struct SolverState {
    float inputH = 0;
    float inputA = 0;
    float inputO = 0;
    float inputAng = 0;
    double resultH = 0;
    double resultA = 0;
    double resultO = 0;
    double resultANG = 0;
};

// The one record of the program, zero at start.
extern SolverState solverState;

// π rounded to a 64-bit significand (significand 0xC90FDAA22168C235).
inline constexpr long double kPi = 0xC90FDAA22168C235p-62L;
inline constexpr float k180 = 180.0f;
inline constexpr float kOneHalf = 0.5f;

// Sets the floating-point unit to the program's state; call once at start-up,
// before any window exists, and again after a fault has been shown.
void InitFloatingPoint();

// The primitive steps, in either mode of the x87 steps (see x87::Evaluate).

// base^exponent as e^(exponent × ln base), returned rounded to double.
template <x87::Mode mode> double PowerOf(x87::ModeTag<mode> m, float base, float exponent) {
    using namespace x87;
    const long double t = Multiply(m, exponent, NaturalLog(m, base));
    // e^t = 2^(t × log2 e), split into an integer n and a fraction |f| <= 1/2.
    const long double u = Multiply(m, t, Log2e());
    const long double n = RoundToInteger(m, u);
    const long double f = Subtract(m, u, n);
    const long double power = ScaleByPowerOfTwo(m, Add(m, TwoToXMinusOne(m, f), 1.0L), n);
    return StoreDouble(m, power);
}

// (π × degrees) ÷ 180, the product rounded first.
template <x87::Mode mode> long double DegreesToRadians(x87::ModeTag<mode> m, float degrees) {
    return x87::Divide(m, x87::Multiply(m, kPi, degrees), k180);
}

// (radians × 180) ÷ π.
template <x87::Mode mode> long double RadiansToDegrees(x87::ModeTag<mode> m, long double radians) {
    return x87::Divide(m, x87::Multiply(m, radians, k180), kPi);
}

} // namespace velmora
