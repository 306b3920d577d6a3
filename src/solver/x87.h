// The processor steps of the x87 unit, one function each, and the flags that
// tell whether one of them faulted. Exceptions stay masked: a fault only
// raises its sticky flag, which becomes a Failure when it is tested.
//
// Every step comes in two modes. A checked step clears the flags, runs its
// instruction and reads the status word in one asm statement, so nothing can
// be moved in between, and throws at once. An unchecked step is the bare
// instruction; Evaluate() runs a whole formula of unchecked steps, tests the
// sticky flags once, and only when one is up runs the formula again checked,
// step by step, so the Failure is the one of the first step that faulted.
#pragma once

#include <cstdint>

namespace velmora::x87 {

// Control word bits.
inline constexpr std::uint16_t kMaskAll = 0x003F;     // IM DM ZM OM UM PM
inline constexpr std::uint16_t kReserved = 0x0040;    // reads back as set
inline constexpr std::uint16_t kPrecision64 = 0x0300; // 64-bit significand
inline constexpr std::uint16_t kRoundNearest = 0x0000;

// What the program runs with: extended precision, round to nearest, every
// exception masked. Faults are found by testing the flags.
inline constexpr std::uint16_t kControlWord = kPrecision64 | kRoundNearest | kReserved | kMaskAll;

// Status word bits.
inline constexpr std::uint16_t kInvalid = 0x0001;
inline constexpr std::uint16_t kZeroDivide = 0x0004;
inline constexpr std::uint16_t kOverflow = 0x0008;
inline constexpr std::uint16_t kFaultFlags = kInvalid | kZeroDivide | kOverflow;
inline constexpr std::uint16_t kC2 = 0x0400; // fsin/fcos: argument out of range

inline std::uint16_t ControlWord() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

inline void SetControlWord(std::uint16_t word) {
    asm volatile("fldcw %0" : : "m"(word));
}

inline std::uint16_t StatusWord() {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status));
    return status;
}

// The status word once `value` has been computed and stored: its steps are
// data dependencies of this read, so they cannot be moved after it.
template <class T> std::uint16_t StatusAfter(const T& value) {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status) : "m"(value));
    return status;
}

inline void ClearFlags() {
    asm volatile("fnclex");
}

// Puts the unit in the program's state: control word kControlWord, no flag set.
void Reset();

// Throws the Failure for the first fault flag in `status` (invalid operation,
// then division by zero, then overflow), after clearing the flags.
void ThrowIfFaulted(std::uint16_t status);

enum class Mode { Unchecked, Checked };

// Steps take the mode as a tag, so a formula written once as a generic
// lambda runs in either mode.
template <Mode mode> struct ModeTag { static constexpr Mode value = mode; };
inline constexpr ModeTag<Mode::Checked> checked{};
inline constexpr ModeTag<Mode::Unchecked> unchecked{};

// The popping forms are avoided on purpose: AT&T syntax reverses their
// operands for subtraction and division. "t" is st(0), "u" st(1).
#define VELMORA_X87_STEP(mode, instruction, result, ...)                                           \
    do {                                                                                           \
        if constexpr ((mode) == Mode::Checked) {                                                   \
            std::uint16_t status_;                                                                 \
            asm volatile("fnclex\n\t" instruction "\n\tfnstsw %1"                                  \
                         : "=t"(result), "=a"(status_)                                             \
                         : __VA_ARGS__);                                                           \
            ThrowIfFaulted(status_);                                                               \
        } else {                                                                                   \
            asm volatile(instruction : "=t"(result) : __VA_ARGS__);                                \
        }                                                                                          \
    } while (false)

template <Mode mode> inline long double Add(ModeTag<mode>, long double a, long double b) {
    long double r;
    VELMORA_X87_STEP(mode, "fadd %%st(1), %%st", r, "0"(a), "u"(b));
    return r;
}

template <Mode mode> inline long double Subtract(ModeTag<mode>, long double a, long double b) {
    long double r;
    VELMORA_X87_STEP(mode, "fsub %%st(1), %%st", r, "0"(a), "u"(b));
    return r;
}

template <Mode mode> inline long double Multiply(ModeTag<mode>, long double a, long double b) {
    long double r;
    VELMORA_X87_STEP(mode, "fmul %%st(1), %%st", r, "0"(a), "u"(b));
    return r;
}

template <Mode mode> inline long double Divide(ModeTag<mode>, long double a, long double b) {
    long double r;
    VELMORA_X87_STEP(mode, "fdiv %%st(1), %%st", r, "0"(a), "u"(b));
    return r;
}

template <Mode mode> inline long double RoundToInteger(ModeTag<mode>, long double x) { // frndint
    long double r;
    VELMORA_X87_STEP(mode, "frndint", r, "0"(x));
    return r;
}

template <Mode mode>
inline long double TwoToXMinusOne(ModeTag<mode>, long double x) { // f2xm1, |x| <= 1
    long double r;
    VELMORA_X87_STEP(mode, "f2xm1", r, "0"(x));
    return r;
}

template <Mode mode>
inline long double ScaleByPowerOfTwo(ModeTag<mode>, long double x, long double n) { // fscale
    long double r;
    VELMORA_X87_STEP(mode, "fscale", r, "0"(x), "u"(n));
    return r;
}

inline long double Ln2() { // the constant fldln2 loads
    long double r;
    asm("fldln2" : "=t"(r));
    return r;
}

// ln 2 × log2(x) in one fyl2x, which pops x; ln 2 is the constant fldln2
// loads, held exactly in a register.
template <Mode mode> inline long double NaturalLog(ModeTag<mode>, long double x) {
    long double r;
    if constexpr (mode == Mode::Checked) {
        std::uint16_t status;
        asm volatile("fnclex\n\tfyl2x\n\tfnstsw %1"
                     : "=t"(r), "=a"(status)
                     : "0"(x), "u"(Ln2())
                     : "st(1)");
        ThrowIfFaulted(status);
    } else {
        asm volatile("fyl2x" : "=t"(r) : "0"(x), "u"(Ln2()) : "st(1)");
    }
    return r;
}

// atan(y / x) by fpatan, which pops x.
template <Mode mode> inline long double ArcTangent(ModeTag<mode>, long double y, long double x) {
    long double r;
    if constexpr (mode == Mode::Checked) {
        std::uint16_t status;
        asm volatile("fnclex\n\tfpatan\n\tfnstsw %1"
                     : "=t"(r), "=a"(status)
                     : "0"(x), "u"(y)
                     : "st(1)");
        ThrowIfFaulted(status);
    } else {
        asm volatile("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
    }
    return r;
}

// fsin and fcos leave an argument of magnitude 2^63 or more as it is and set
// C2; the step then yields 0. Both modes read the status word for C2.
#define VELMORA_X87_TRIGONOMETRIC(mode, instruction, x)                                            \
    do {                                                                                           \
        long double r_;                                                                            \
        std::uint16_t status_;                                                                     \
        if constexpr ((mode) == Mode::Checked) {                                                   \
            asm volatile("fnclex\n\t" instruction "\n\tfnstsw %1"                                  \
                         : "=t"(r_), "=a"(status_)                                                 \
                         : "0"(x));                                                                \
        } else {                                                                                   \
            asm volatile(instruction "\n\tfnstsw %1" : "=t"(r_), "=a"(status_) : "0"(x));          \
        }                                                                                          \
        if (status_ & kC2) {                                                                       \
            return 0.0L;                                                                           \
        }                                                                                          \
        if constexpr ((mode) == Mode::Checked) {                                                   \
            ThrowIfFaulted(status_);                                                               \
        }                                                                                          \
        return r_;                                                                                 \
    } while (false)

template <Mode mode> inline long double Sine(ModeTag<mode>, long double x) {
    VELMORA_X87_TRIGONOMETRIC(mode, "fsin", x);
}

template <Mode mode> inline long double Cosine(ModeTag<mode>, long double x) {
    VELMORA_X87_TRIGONOMETRIC(mode, "fcos", x);
}

#undef VELMORA_X87_TRIGONOMETRIC

// Rounding stores to the narrower formats.
template <Mode mode> inline float StoreSingle(ModeTag<mode>, long double value) {
    float stored;
    if constexpr (mode == Mode::Checked) {
        std::uint16_t status;
        asm volatile("fnclex\n\tfsts %0\n\tfnstsw %1" : "=m"(stored), "=a"(status) : "t"(value));
        ThrowIfFaulted(status);
    } else {
        asm volatile("fsts %0" : "=m"(stored) : "t"(value));
    }
    return stored;
}

template <Mode mode> inline double StoreDouble(ModeTag<mode>, long double value) {
    double stored;
    if constexpr (mode == Mode::Checked) {
        std::uint16_t status;
        asm volatile("fnclex\n\tfstl %0\n\tfnstsw %1" : "=m"(stored), "=a"(status) : "t"(value));
        ThrowIfFaulted(status);
    } else {
        asm volatile("fstl %0" : "=m"(stored) : "t"(value));
    }
    return stored;
}

#undef VELMORA_X87_STEP

inline long double Log2e() { // the constant fldl2e loads
    long double r;
    asm("fldl2e" : "=t"(r));
    return r;
}

// Runs formula(unchecked) and tests the flags once; when a fault flag is up,
// clears them and runs formula(checked), which throws at the first faulting
// step. Needs no fault flag pending on entry.

template <class Formula> auto Evaluate(Formula&& formula) {
    auto result = formula(unchecked);
    if (StatusAfter(result) & kFaultFlags) {
        ClearFlags();
        result = formula(checked);
    }
    return result;
}

} // namespace velmora::x87
