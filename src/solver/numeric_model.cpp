#include "numeric_model.h"

#include "x87.h"

namespace velmora {

SolverState solverState;

void InitFloatingPoint() {
    x87::Reset();
}

double PowerOf(float base, float exponent) {
    using namespace x87;
    const long double lnBase = NaturalLog(base);
    const long double t = Multiply(exponent, lnBase);
    // e^t = 2^(t × log2 e), split into an integer n and a fraction |f| <= 1/2.
    const long double u = Multiply(t, Log2e());
    const long double n = RoundToInteger(u);
    const long double f = Subtract(u, n);
    const long double power = ScaleByPowerOfTwo(Add(TwoToXMinusOne(f), 1.0L), n);
    return StoreDouble(power);
}

long double DegreesToRadians(float degrees) {
    // The product comes first: (π × degrees) ÷ 180.
    return x87::Divide(x87::Multiply(kPi, degrees), k180);
}

long double RadiansToDegrees(long double radians) {
    return x87::Divide(x87::Multiply(radians, k180), kPi);
}

} // namespace velmora
