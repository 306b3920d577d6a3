// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The pieces the portable steps share: operands taken apart and put back
// together, NaN propagation, and the one rounding of a wide exact result to
// the extended format.
#include "solver/numeric_model/portable/rounding.h"

#include <bit>
#include <cstdint>

namespace velmora::portable::detail {

Unpacked Unpack(Extended x) {
    const ExtendedBits bits = x.bits();
    Unpacked u{Kind::Finite, bits.negative(), 0, bits.significand, false};
    const int biased = bits.biasedExponent();
    const bool leadingBit = (bits.significand >> 63) != 0;
    if (biased == kInfiniteBiasedExponent) {
        if (!leadingBit) {
            u.kind = Kind::Unsupported;
        } else if ((bits.significand << 1) == 0) {
            u.kind = Kind::Infinity;
        } else {
            u.kind = (bits.significand >> 62) & 1 ? Kind::QuietNan : Kind::SignalingNan;
        }
        return u;
    }
    if (biased == 0) {
        if (bits.significand == 0) {
            u.kind = Kind::Zero;
            return u;
        }
        u.denormal = true;
        const int shift = std::countl_zero(bits.significand);
        u.significand <<= shift;
        u.exponent = 1 - kExponentBias - 63 - shift;
        return u;
    }
    if (!leadingBit) {
        u.kind = Kind::Unsupported;
        return u;
    }
    u.exponent = biased - kExponentBias - 63;
    return u;
}

Extended Pack(bool negative, int biasedExponent, std::uint64_t significand) {
    return Extended(ExtendedBits{
        significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biasedExponent)});
}

Extended Zero(bool negative) {
    return Pack(negative, 0, 0);
}

Extended Infinite(bool negative) {
    return Pack(negative, kInfiniteBiasedExponent, std::uint64_t{1} << 63);
}

Extended InvalidResult() {
    Raise(kInvalid);
    return Nan();
}

namespace {

Extended Quieted(Extended x) {
    ExtendedBits bits = x.bits();
    bits.significand |= std::uint64_t{1} << 62;
    return Extended(bits);
}

} // namespace

Extended PropagateNan(const Unpacked& a, Extended aValue, const Unpacked& b, Extended bValue) {
    if (a.kind == Kind::SignalingNan || b.kind == Kind::SignalingNan) {
        Raise(kInvalid);
    }
    if (IsNan(a) && IsNan(b)) {
        // A quiet NaN before a signalling one; else the larger significand,
        // the quiet bit aside.
        if (a.kind != b.kind) {
            return Quieted(a.kind == Kind::QuietNan ? aValue : bValue);
        }
        const std::uint64_t mask = ~(std::uint64_t{1} << 62);
        const std::uint64_t sa = a.significand & mask;
        const std::uint64_t sb = b.significand & mask;
        if (sa != sb) {
            return Quieted(sa > sb ? aValue : bValue);
        }
        return Quieted(a.negative || !b.negative ? bValue : aValue);
    }
    return Quieted(IsNan(a) ? aValue : bValue);
}

Extended PropagateNan(const Unpacked& a, Extended aValue) {
    if (a.kind == Kind::SignalingNan) {
        Raise(kInvalid);
    }
    return Quieted(aValue);
}

Extended RoundToExtended(bool negative, int exponent, Wide significand, bool sticky) {
    if (significand == 0) {
        // Only a sticky remainder: far below the least subnormal.
        if (sticky) {
            Raise(kInexact | kUnderflow);
        }
        return Zero(negative);
    }
    const int zeros = LeadingZeros(significand);
    significand <<= zeros;
    exponent -= zeros;
    // The leading bit now weighs 2^(exponent + 127).
    int biased = exponent + 127 + kExponentBias;
    int shift = 64;
    // Tiny as the x87 finds it, after rounding: below the normal range even
    // when rounded to 64 bits with no lower limit on the exponent.
    bool tiny = biased <= 0;
    if (tiny) {
        bool ignored = false;
        tiny = biased < 0 || (ShiftRounding(significand, shift, sticky, ignored) >> 64) == 0;
        shift += 1 - biased;
        biased = 0;
    }
    bool inexact = false;
    Wide kept = ShiftRounding(significand, shift, sticky, inexact);
    if (kept >> 64) { // rounded up to the next power of two
        kept >>= 1;
        ++biased;
    } else if (biased == 0 && (kept >> 63)) { // a subnormal rounded up to the least normal
        biased = 1;
    }
    if (biased >= kInfiniteBiasedExponent) {
        Raise(kOverflow | kInexact);
        return Infinite(negative);
    }
    if (inexact) {
        Raise(tiny ? kInexact | kUnderflow : kInexact);
    }
    return Pack(negative, biased, static_cast<std::uint64_t>(kept));
}

} // namespace velmora::portable::detail
