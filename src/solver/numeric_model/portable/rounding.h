// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The pieces the portable steps share: operands taken apart into sign,
// exponent and significand, NaN propagation, and the one rounding of a wide
// exact result to the extended format.
#pragma once

#include "solver/numeric_model/portable/value.h"
#include "solver/numeric_model/wide_integer.h"

#include <cstdint>
#include <optional>

namespace velmora::portable::detail {

using velmora::Wide;

enum class Kind { Zero, Finite, Infinity, QuietNan, SignalingNan, Unsupported };

// A finite non-zero operand is significand × 2^exponent with the leading bit
// of the significand at bit 63.
struct Unpacked {
    Kind kind;
    bool negative;
    int exponent;
    std::uint64_t significand;
    bool denormal; // an operand below the normal range
};

Unpacked Unpack(Extended x);

constexpr bool IsNan(const Unpacked& u) {
    return u.kind == Kind::QuietNan || u.kind == Kind::SignalingNan;
}

// An operand below the normal range raises the denormal flag, as on the x87.
template <class... Operands> void RaiseDenormal(const Operands&... operands) {
    if (((operands.kind == Kind::Finite && operands.denormal) || ...)) {
        Raise(kDenormal);
    }
}

Extended Pack(bool negative, int biasedExponent, std::uint64_t significand);
Extended Zero(bool negative);
Extended Infinite(bool negative);

// The result of an operation with a NaN operand, as the x87 chooses it: a
// signalling NaN raises invalid operation; a quiet NaN wins over a
// signalling one, else the one with the larger significand; the result is
// quiet. Either argument may be a non-NaN.
Extended PropagateNan(const Unpacked& a, Extended aValue, const Unpacked& b, Extended bValue);
Extended PropagateNan(const Unpacked& a, Extended aValue);

// The default NaN, raising invalid operation.
Extended InvalidResult();

// The result of a two-operand step when an operand is no number: the default
// NaN for an encoding the x87 does not support, else the NaN propagated;
// nothing when both are numbers (zeros, finite values, infinities).
inline std::optional<Extended> NotANumberResult(const Unpacked& a, Extended aValue,
                                                const Unpacked& b, Extended bValue) {
    if (a.kind == Kind::Unsupported || b.kind == Kind::Unsupported) {
        return InvalidResult();
    }
    if (IsNan(a) || IsNan(b)) {
        return PropagateNan(a, aValue, b, bValue);
    }
    return std::nullopt;
}

// (significand + sticky) × 2^exponent rounded to nearest even into the
// extended format, sticky meaning "and a little more": subnormal results
// rounded on their own grid, overflow to infinity; raises inexact, underflow
// and overflow as the x87 with those exceptions masked.
Extended RoundToExtended(bool negative, int exponent, Wide significand, bool sticky);

} // namespace velmora::portable::detail
