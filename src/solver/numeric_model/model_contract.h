// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// What every arithmetic model gives the solver, and what the two share.
//
// A model is a namespace (velmora::x87, velmora::portable) holding a `Unit`,
// the unit's state: its 80-bit value type, its control word and its sticky
// status flags; and the steps, free functions that take a ModeTag of that
// Unit first, so that a formula written once as a generic lambda runs in
// either mode on either model. The flag bits, the modes, the one rule for
// a fault and the unchecked-then-checked evaluation are written here once;
// each model states that it keeps the contract with
// static_assert(numeric_model::ArithmeticModel<Unit>), so a model that lacks a
// step does not build, and the compiler names the step.
#pragma once

#include "failure/failure.h"

#include <concepts>
#include <cstdint>
#include <utility>

namespace velmora::numeric_model {

// Status word bits, as the x87 lays them out.
inline constexpr std::uint16_t kInvalid = 0x0001;
inline constexpr std::uint16_t kDenormal = 0x0002;
inline constexpr std::uint16_t kZeroDivide = 0x0004;
inline constexpr std::uint16_t kOverflow = 0x0008;
inline constexpr std::uint16_t kUnderflow = 0x0010;
inline constexpr std::uint16_t kInexact = 0x0020;
inline constexpr std::uint16_t kFaultFlags = kInvalid | kZeroDivide | kOverflow;
inline constexpr std::uint16_t kC2 = 0x0400; // fsin/fcos: argument out of range

// Control word bits.
inline constexpr std::uint16_t kMaskAll = 0x003F;     // IM DM ZM OM UM PM
inline constexpr std::uint16_t kReserved = 0x0040;    // reads back as set
inline constexpr std::uint16_t kPrecision64 = 0x0300; // 64-bit significand
inline constexpr std::uint16_t kRoundNearest = 0x0000;

// What the program runs with: extended precision, round to nearest, every
// exception masked. Faults are found by testing the flags.
inline constexpr std::uint16_t kControlWord = kPrecision64 | kRoundNearest | kReserved | kMaskAll;

// A checked step tests the flags at once and throws; an unchecked one is the
// bare step, its flags tested after the whole formula.
enum class Mode { Unchecked, Checked };

template <class Unit, Mode mode> struct ModeTag { static constexpr Mode value = mode; };

// The unit's state as the contract reads and sets it.
template <class Unit>
concept UnitWords = requires(std::uint16_t word, typename Unit::Extended value) {
    { Unit::ControlWord() } -> std::same_as<std::uint16_t>;
    {Unit::SetControlWord(word)};
    { Unit::StatusWord() } -> std::same_as<std::uint16_t>;
    // The status word once `value` has been computed.
    { Unit::StatusAfter(value) } -> std::same_as<std::uint16_t>;
    {Unit::ClearFlags()};
};

// The steps of one mode.
template <class Unit, Mode mode>
concept StepsIn = requires(ModeTag<Unit, mode> m, typename Unit::Extended x) {
    { Add(m, x, x) } -> std::same_as<typename Unit::Extended>;
    { Subtract(m, x, x) } -> std::same_as<typename Unit::Extended>;
    { Multiply(m, x, x) } -> std::same_as<typename Unit::Extended>;
    { Divide(m, x, x) } -> std::same_as<typename Unit::Extended>;
    { RoundToInteger(m, x) } -> std::same_as<typename Unit::Extended>;       // frndint
    { TwoToXMinusOne(m, x) } -> std::same_as<typename Unit::Extended>;       // f2xm1
    { ScaleByPowerOfTwo(m, x, x) } -> std::same_as<typename Unit::Extended>; // fscale
    { NaturalLog(m, x) } -> std::same_as<typename Unit::Extended>;           // fldln2, fyl2x
    { ArcTangent(m, x, x) } -> std::same_as<typename Unit::Extended>;        // fpatan
    { Sine(m, x) } -> std::same_as<typename Unit::Extended>;                 // fsin
    { Cosine(m, x) } -> std::same_as<typename Unit::Extended>;               // fcos
    { StoreSingle(m, x) } -> std::same_as<float>;
    { StoreDouble(m, x) } -> std::same_as<double>;
};

// What both models do alike with their unit's words; each model's Unit
// derives from it (Unit : UnitContract<Unit>), so these are Unit::Reset(),
// Unit::ThrowIfFaulted(), Unit::Evaluate().
template <class Unit> struct UnitContract {
    // Puts the unit in the state of a fresh start: control word
    // kControlWord, no flag set.
    static void Reset() {
        Unit::ClearFlags();
        Unit::SetControlWord(kControlWord);
    }

    // The one way a Failure leaves the arithmetic and the number texts: the
    // unit is put back as at a fresh start, then the failure is thrown, so
    // whoever catches it finds nothing of it left in the unit.
    [[noreturn]] static void Fail(Failure failure) {
        Reset();
        throw std::move(failure);
    }

    // Fails with the first fault flag in `status`: invalid operation, then
    // division by zero, then overflow.
    static void ThrowIfFaulted(std::uint16_t status) {
        if (status & kFaultFlags) [[unlikely]] {
            Fail(*FirstFault(status & kInvalid, status & kZeroDivide, status & kOverflow));
        }
    }

    // Runs formula(unchecked) and tests the flags once; when a fault flag is
    // up, clears them and runs formula(checked), which throws at the first
    // faulting step. Needs no fault flag pending on entry.
    template <class Formula> static auto Evaluate(Formula&& formula) {
        auto result = formula(ModeTag<Unit, Mode::Unchecked>{});
        if (Unit::StatusAfter(result) & kFaultFlags) {
            Unit::ClearFlags();
            result = formula(ModeTag<Unit, Mode::Checked>{});
        }
        return result;
    }
};

// The whole contract: the words, the shared part, and every step in both
// modes.
template <class Unit>
concept ArithmeticModel = UnitWords<Unit> && std::derived_from<Unit, UnitContract<Unit>> &&
    StepsIn<Unit, Mode::Checked> && StepsIn<Unit, Mode::Unchecked>;

} // namespace velmora::numeric_model
