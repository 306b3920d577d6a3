// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The x87 model: the processor's own unit, one function a step, and its
// registers as the arithmetic contract (model_contract.h) reads them.
// Exceptions stay masked: a fault only raises its sticky flag, which becomes
// a Failure when it is tested.
//
// Every step comes in two modes. A checked step clears the flags, runs its
// instruction and reads the status word in one asm statement, so nothing can
// be moved in between, and throws at once. An unchecked step is the bare
// instruction; Unit::Evaluate() runs a whole formula of unchecked steps,
// tests the sticky flags once, and only when one is up runs the formula again
// checked, step by step, so the Failure is the one of the first step that
// faulted.
#pragma once

#include "solver/numeric_model/model_contract.h"

#include <cstdint>

namespace velmora::x87 {

using namespace numeric_model;

// The unit's own registers: the control word, and the status word with its
// sticky flags. Every thread has its own.
struct Unit : UnitContract<Unit> {
    using Extended = long double;

    static std::uint16_t ControlWord() {
        std::uint16_t word;
        asm volatile("fnstcw %0" : "=m"(word));
        return word;
    }

    static void SetControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }

    static std::uint16_t StatusWord() {
        std::uint16_t status;
        asm volatile("fnstsw %0" : "=a"(status));
        return status;
    }

    // The status word once `value` has been computed and stored: its steps
    // are data dependencies of this read, so they cannot be moved after it.
    template <class T> static std::uint16_t StatusAfter(const T& value) {
        std::uint16_t status;
        asm volatile("fnstsw %0" : "=a"(status) : "m"(value));
        return status;
    }

    static void ClearFlags() { asm volatile("fnclex"); }
};

template <Mode mode> using ModeTag = numeric_model::ModeTag<Unit, mode>;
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
            Unit::ThrowIfFaulted(status_);                                                         \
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
        Unit::ThrowIfFaulted(status);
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
        Unit::ThrowIfFaulted(status);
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
            Unit::ThrowIfFaulted(status_);                                                         \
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
        Unit::ThrowIfFaulted(status);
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
        Unit::ThrowIfFaulted(status);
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

static_assert(ArithmeticModel<Unit>);

} // namespace velmora::x87
