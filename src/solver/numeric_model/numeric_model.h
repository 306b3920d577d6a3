// The working values shared by the ten operations and the primitive steps
// their formulas are built from.
#pragma once

#include "solver/numeric_model/arithmetic.h"

namespace velmora {
inline namespace VELMORA_MODEL {

// Inputs are held in single precision and results in double: every entered
// number is rounded to single when stored, every result to double before it
// is shown. Intermediate values are extended.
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

// The one record of the program, zero at start. Each thread has its own, as
// it has its own unit (the x87's registers, the portable model's
// registers): a thread runs the operations as the program's only thread
// would. The decimal separator, a setting of the process, is shared.
extern constinit thread_local SolverState solverState;

// π rounded to a 64-bit significand (significand 0xC90FDAA22168C235).
inline constexpr Extended kPi = fpu::FromConstant({0xC90FDAA22168C235, -62});
inline constexpr float k180 = 180.0f;
inline constexpr float kOneHalf = 0.5f;

// Sets the floating-point unit to the program's state; call once on each
// thread that runs the solver, before its first operation. A failure puts the
// unit back to this state by itself (UnitContract::Fail).
void InitFloatingPoint();

// The primitive steps, in either mode of the steps (see fpu::Unit::Evaluate).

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
