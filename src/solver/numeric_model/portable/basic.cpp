// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The x87's basic steps in integer arithmetic: + − × ÷, frndint and fscale,
// each exact before one rounding to nearest even, and the comparison fucom
// makes. The one rounding they end in is in rounding.cpp, the rounding
// stores to single and double in stores.cpp.
#include "solver/numeric_model/portable/rounding.h"

#include "solver/numeric_model/portable/steps.h"

#include <compare>
#include <utility>

namespace velmora::portable {

using detail::Kind;
using detail::Unpacked;

using detail::InvalidResult;
using detail::Pack;
using detail::PropagateNan;
using detail::RoundToExtended;
using detail::Unpack;

using detail::IsNan;
using detail::RaiseDenormal;

namespace {

// a + b, or a − b with the sign of b turned.
Extended Sum(Extended aValue, Extended bValue, bool subtract) {
    Unpacked a = Unpack(aValue);
    Unpacked b = Unpack(bValue);
    if (const auto nan = detail::NotANumberResult(a, aValue, b, bValue)) {
        return *nan;
    }
    b.negative ^= subtract;
    RaiseDenormal(a, b);
    if (a.kind == Kind::Infinity || b.kind == Kind::Infinity) {
        if (a.kind == Kind::Infinity && b.kind == Kind::Infinity && a.negative != b.negative) {
            return InvalidResult();
        }
        return detail::Infinite(a.kind == Kind::Infinity ? a.negative : b.negative);
    }
    if (a.kind == Kind::Zero && b.kind == Kind::Zero) {
        return detail::Zero(a.negative && b.negative);
    }
    if (a.kind == Kind::Zero || b.kind == Kind::Zero) {
        const Unpacked& x = a.kind == Kind::Zero ? b : a;
        return RoundToExtended(x.negative, x.exponent, x.significand, false);
    }
    // a is the larger magnitude.
    if (b.exponent > a.exponent || (b.exponent == a.exponent && b.significand > a.significand)) {
        std::swap(a, b);
    }
    const Wide wideA = Wide{a.significand} << 64;
    const int distance = a.exponent - b.exponent;
    Wide wideB;
    bool sticky = false;
    if (distance >= 128) {
        wideB = 0;
        sticky = true;
    } else {
        const Wide full = Wide{b.significand} << 64;
        wideB = full >> distance;
        sticky = (wideB << distance) != full;
    }
    // The bits beyond are jammed into the lowest place: with 62 places to
    // spare below the significand, that rounds the same as the exact sum.
    wideB |= sticky ? 1 : 0;
    const int exponent = a.exponent - 64;
    if (a.negative == b.negative) {
        const Wide sum = wideA + wideB;
        if (sum < wideA) { // carried out of 128 bits
            return RoundToExtended(a.negative, exponent + 1, (sum >> 1) | (Wide{1} << 127),
                                   (sum & 1) != 0);
        }
        return RoundToExtended(a.negative, exponent, sum, false);
    }
    const Wide difference = wideA - wideB;
    if (difference == 0) {
        return detail::Zero(false);
    }
    return RoundToExtended(a.negative, exponent, difference, false);
}

} // namespace

Extended AddValues(Extended a, Extended b) {
    return Sum(a, b, false);
}

Extended SubtractValues(Extended a, Extended b) {
    return Sum(a, b, true);
}

Extended MultiplyValues(Extended aValue, Extended bValue) {
    const Unpacked a = Unpack(aValue);
    const Unpacked b = Unpack(bValue);
    if (const auto nan = detail::NotANumberResult(a, aValue, b, bValue)) {
        return *nan;
    }
    const bool negative = a.negative != b.negative;
    RaiseDenormal(a, b);
    if (a.kind == Kind::Infinity || b.kind == Kind::Infinity) {
        if (a.kind == Kind::Zero || b.kind == Kind::Zero) {
            return InvalidResult();
        }
        return detail::Infinite(negative);
    }
    if (a.kind == Kind::Zero || b.kind == Kind::Zero) {
        return detail::Zero(negative);
    }
    return RoundToExtended(negative, a.exponent + b.exponent, Wide{a.significand} * b.significand,
                           false);
}

Extended DivideValues(Extended aValue, Extended bValue) {
    const Unpacked a = Unpack(aValue);
    const Unpacked b = Unpack(bValue);
    if (const auto nan = detail::NotANumberResult(a, aValue, b, bValue)) {
        return *nan;
    }
    const bool negative = a.negative != b.negative;
    if (b.kind == Kind::Zero && a.kind != Kind::Infinity) {
        if (a.kind == Kind::Zero) {
            return InvalidResult();
        }
        Raise(kZeroDivide); // no denormal flag for this one
        return detail::Infinite(negative);
    }
    RaiseDenormal(a, b);
    if (a.kind == Kind::Infinity) {
        return b.kind == Kind::Infinity ? InvalidResult() : detail::Infinite(negative);
    }
    if (b.kind == Kind::Infinity) {
        return detail::Zero(negative);
    }
    if (a.kind == Kind::Zero) {
        return detail::Zero(negative);
    }
    // A 128-bit quotient in two long divisions, the first one in [2^63, 2^64).
    const int shift = a.significand >= b.significand ? 63 : 64;
    const Wide dividend = Wide{a.significand} << shift;
    const Wide high = dividend / b.significand;
    const Wide remainder = dividend - high * b.significand;
    const Wide next = remainder << 64;
    const Wide low = next / b.significand;
    const bool sticky = next != low * b.significand;
    return RoundToExtended(negative, a.exponent - b.exponent - shift - 64, (high << 64) | low,
                           sticky);
}

Extended RoundToIntegral(Extended xValue) {
    const Unpacked x = Unpack(xValue);
    switch (x.kind) {
    case Kind::Unsupported:
        return InvalidResult();
    case Kind::QuietNan:
    case Kind::SignalingNan:
        return PropagateNan(x, xValue);
    case Kind::Zero:
    case Kind::Infinity:
        return xValue;
    case Kind::Finite:
        break;
    }
    if (x.denormal) {
        Raise(kDenormal);
    }
    if (x.exponent >= 0) {
        return xValue; // already an integer
    }
    bool inexact = false;
    const Wide integer = ShiftRounding(x.significand, -x.exponent, false, inexact);
    if (inexact) {
        Raise(kInexact);
    }
    if (integer == 0) {
        return detail::Zero(x.negative);
    }
    return RoundToExtended(x.negative, 0, integer, false);
}

Extended ScaleByPowerOfTwoValues(Extended xValue, Extended nValue) {
    const Unpacked x = Unpack(xValue);
    const Unpacked n = Unpack(nValue);
    if (const auto nan = detail::NotANumberResult(x, xValue, n, nValue)) {
        return *nan;
    }
    if (n.kind == Kind::Infinity) {
        // 0 × 2^+∞ and ∞ × 2^−∞ have no value.
        if ((x.kind == Kind::Zero && !n.negative) || (x.kind == Kind::Infinity && n.negative)) {
            return InvalidResult();
        }
        RaiseDenormal(x, n);
        return n.negative ? detail::Zero(x.negative) : detail::Infinite(x.negative);
    }
    RaiseDenormal(x, n);
    if (x.kind != Kind::Finite) {
        return xValue;
    }
    // The scale is n truncated towards zero; beyond 2^20 every result is
    // infinite or zero anyway.
    int scale = 0;
    if (n.kind == Kind::Finite && n.exponent > -64) {
        const int limit = 1 << 20;
        const std::uint64_t whole =
            n.exponent >= 0 ? std::uint64_t{1} << 62 : n.significand >> -n.exponent;
        scale = whole > static_cast<std::uint64_t>(limit) ? limit : static_cast<int>(whole);
        scale = n.negative ? -scale : scale;
    }
    return RoundToExtended(x.negative, x.exponent + scale, x.significand, false);
}

namespace {

// Where a non-zero operand stands among magnitudes: finite ones by exponent,
// then significand, below infinity.
std::pair<int, std::uint64_t> MagnitudeRank(const Unpacked& u) {
    return u.kind == Kind::Infinity ? std::pair<int, std::uint64_t>{1 << 30, 0}
                                    : std::pair<int, std::uint64_t>{u.exponent, u.significand};
}

// Compared member by member: older C++ libraries (Emscripten 3.1.6's libc++)
// give std::pair no <=>.
std::strong_ordering CompareMagnitudes(const Unpacked& a, const Unpacked& b) {
    const auto [aExponent, aSignificand] = MagnitudeRank(a);
    const auto [bExponent, bSignificand] = MagnitudeRank(b);
    if (aExponent != bExponent) {
        return aExponent <=> bExponent;
    }
    return aSignificand <=> bSignificand;
}

} // namespace

std::partial_ordering Compare(Extended aValue, Extended bValue) {
    const Unpacked a = Unpack(aValue);
    const Unpacked b = Unpack(bValue);
    const bool unsupported = a.kind == Kind::Unsupported || b.kind == Kind::Unsupported;
    if (unsupported || a.kind == Kind::SignalingNan || b.kind == Kind::SignalingNan) {
        Raise(kInvalid);
    }
    if (unsupported || IsNan(a) || IsNan(b)) {
        return std::partial_ordering::unordered;
    }
    const bool aZero = a.kind == Kind::Zero;
    const bool bZero = b.kind == Kind::Zero;
    const bool aNegative = a.negative && !aZero;
    const bool bNegative = b.negative && !bZero;
    if (aNegative != bNegative) {
        return aNegative ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    if (aZero || bZero) { // a zero against another or against a positive number
        return (aZero ? 0 : 1) <=> (bZero ? 0 : 1);
    }
    const auto magnitude = CompareMagnitudes(a, b);
    return aNegative ? 0 <=> magnitude : magnitude <=> 0;
}

} // namespace velmora::portable
