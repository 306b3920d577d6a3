// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The portable model's steps, with the same names, modes and flags as the
// x87 model's (x87/steps.h), so the formulas of the solver are written once for
// both. Flags live in `registers.status`: a step raises them, sticky, and a
// checked step throws the Failure of the first fault flag it raised.
#pragma once

#include "solver/numeric_model/portable/value.h"

#include <cstdint>

namespace velmora::portable {

// The emulated unit's words, as the contract reads and sets them.
struct Unit : UnitContract<Unit> {
    using Extended = portable::Extended;

    static std::uint16_t ControlWord() { return registers.control; }
    static void SetControlWord(std::uint16_t word) { registers.control = word; }
    static std::uint16_t StatusWord() { return registers.status; }
    template <class T> static std::uint16_t StatusAfter(const T&) { return registers.status; }
    static void ClearFlags() { registers.status = 0; }
};

template <Mode mode> using ModeTag = numeric_model::ModeTag<Unit, mode>;
inline constexpr ModeTag<Mode::Checked> checked{};
inline constexpr ModeTag<Mode::Unchecked> unchecked{};

// Runs one step: a checked one starts with clear flags and throws at once.
template <Mode mode, class Step> auto Run(Step&& step) {
    if constexpr (mode == Mode::Checked) {
        Unit::ClearFlags();
        const auto result = step();
        Unit::ThrowIfFaulted(registers.status);
        return result;
    } else {
        return step();
    }
}

template <Mode mode> inline Extended Add(ModeTag<mode>, Extended a, Extended b) {
    return Run<mode>([&] { return AddValues(a, b); });
}

template <Mode mode> inline Extended Subtract(ModeTag<mode>, Extended a, Extended b) {
    return Run<mode>([&] { return SubtractValues(a, b); });
}

template <Mode mode> inline Extended Multiply(ModeTag<mode>, Extended a, Extended b) {
    return Run<mode>([&] { return MultiplyValues(a, b); });
}

template <Mode mode> inline Extended Divide(ModeTag<mode>, Extended a, Extended b) {
    return Run<mode>([&] { return DivideValues(a, b); });
}

template <Mode mode> inline Extended RoundToInteger(ModeTag<mode>, Extended x) { // frndint
    return Run<mode>([&] { return RoundToIntegral(x); });
}

// The transcendental steps below give the correctly rounded result. The
// x87's own instructions are within one unit in the last place instead, and
// processor models differ in which results they round the other way. Every
// result of those steps passes through this hook, null in the program: a test
// that holds an expected text sets it to move results one unit either way,
// to show that no processor's rounding can change that text.
using TranscendentalResultHook = Extended (*)(Extended);
inline constinit TranscendentalResultHook transcendentalResultHook = nullptr;

inline Extended Transcendental(Extended result) {
    return transcendentalResultHook ? transcendentalResultHook(result) : result;
}

template <Mode mode> inline Extended TwoToXMinusOne(ModeTag<mode>, Extended x) { // f2xm1, |x| <= 1
    return Run<mode>([&] { return Transcendental(TwoToXMinusOneValue(x)); });
}

template <Mode mode>
inline Extended ScaleByPowerOfTwo(ModeTag<mode>, Extended x, Extended n) { // fscale
    return Run<mode>([&] { return ScaleByPowerOfTwoValues(x, n); });
}

// The constants fldln2 and fldl2e load: ln 2 and log2 e rounded to nearest.
inline constexpr Extended kLn2 = FromConstant({0xB17217F7D1CF79AC, -64});
inline constexpr Extended kLog2e = FromConstant({0xB8AA3B295C17F0BC, -63});

inline Extended Ln2() {
    return kLn2;
}

inline Extended Log2e() {
    return kLog2e;
}

// ln 2 × log2(x), as one fyl2x with the constant ln 2.
template <Mode mode> inline Extended NaturalLog(ModeTag<mode>, Extended x) {
    return Run<mode>([&] { return Transcendental(YLog2XValue(x, kLn2)); });
}

// atan(y / x) by fpatan.
template <Mode mode> inline Extended ArcTangent(ModeTag<mode>, Extended y, Extended x) {
    return Run<mode>([&] { return Transcendental(ArcTangentValue(y, x)); });
}

// fsin and fcos leave an argument of magnitude 2^63 or more as it is; the
// step then yields 0.
template <Mode mode> inline Extended Sine(ModeTag<mode>, Extended x) {
    return Run<mode>([&] {
        Extended result;
        return SineValue(x, result) ? Transcendental(result) : Extended(0.0f);
    });
}

template <Mode mode> inline Extended Cosine(ModeTag<mode>, Extended x) {
    return Run<mode>([&] {
        Extended result;
        return CosineValue(x, result) ? Transcendental(result) : Extended(0.0f);
    });
}

// Rounding stores to the narrower formats.
template <Mode mode> inline float StoreSingle(ModeTag<mode>, Extended value) {
    return Run<mode>([&] { return StoreToSingle(value); });
}

template <Mode mode> inline double StoreDouble(ModeTag<mode>, Extended value) {
    return Run<mode>([&] { return StoreToDouble(value); });
}

static_assert(ArithmeticModel<Unit>);

} // namespace velmora::portable
