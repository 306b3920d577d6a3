// The working values shared by the ten operations and the primitive steps
// their formulas are built from.
#pragma once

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

// base^exponent as e^(exponent × ln base), returned rounded to double.
double PowerOf(float base, float exponent);
long double DegreesToRadians(float degrees);
long double RadiansToDegrees(long double radians);

} // namespace velmora
