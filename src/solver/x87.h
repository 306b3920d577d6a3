// One function per processor step of the x87 unit. Each step clears the
// status flags, runs its instruction and reads the status word within one
// asm statement, so the compiler cannot move other floating-point work in
// between; the exceptions stay masked and a raised flag becomes a Failure.
#pragma once

#include <cstdint>

namespace velmora::x87 {

// Control word bits.
inline constexpr std::uint16_t kMaskAll = 0x003F;     // IM DM ZM OM UM PM
inline constexpr std::uint16_t kPrecision64 = 0x0300; // 64-bit significand
inline constexpr std::uint16_t kRoundNearest = 0x0000;

// What the program runs with: extended precision, round to nearest, every
// exception masked. Faults are found by testing the flags after each step.
inline constexpr std::uint16_t kReserved = 0x0040; // reads back as set
inline constexpr std::uint16_t kControlWord = kPrecision64 | kRoundNearest | kReserved | kMaskAll;

// Status word bits.
inline constexpr std::uint16_t kInvalid = 0x0001;
inline constexpr std::uint16_t kZeroDivide = 0x0004;
inline constexpr std::uint16_t kOverflow = 0x0008;
inline constexpr std::uint16_t kFaultFlags = kInvalid | kZeroDivide | kOverflow;
inline constexpr std::uint16_t kC2 = 0x0400; // fsin/fcos: argument out of range

std::uint16_t ControlWord();
void SetControlWord(std::uint16_t word);
std::uint16_t StatusWord();
void ClearFlags();

// Puts the unit in the program's state: control word kControlWord, no flag set.
void Reset();

// Throws the Failure for the first fault flag in `status` (invalid operation,
// then division by zero, then overflow), after clearing the flags.
void ThrowIfFaulted(std::uint16_t status);

long double Add(long double a, long double b);
long double Subtract(long double a, long double b);
long double Multiply(long double a, long double b);
long double Divide(long double a, long double b);

// Rounding stores: the value rounded to the narrower format.
float StoreSingle(long double value);
double StoreDouble(long double value);

// ln(x) as ln 2 × log2(x), one fyl2x with the factor loaded by fldln2.
long double NaturalLog(long double x);
long double Log2e();                                         // the constant of fldl2e
long double RoundToInteger(long double x);                   // frndint
long double TwoToXMinusOne(long double x);                   // f2xm1, |x| <= 1
long double ScaleByPowerOfTwo(long double x, long double n); // fscale
long double ArcTangent(long double y, long double x);        // fpatan: atan(y / x)
long double Sine(long double x);                             // fsin; 0 when |x| >= 2^63
long double Cosine(long double x);                           // fcos; 0 when |x| >= 2^63

} // namespace velmora::x87
