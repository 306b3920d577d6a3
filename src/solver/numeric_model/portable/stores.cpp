// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The x87's rounding stores to single and double: the extended value rounded
// to nearest even into the narrower format, its subnormals included; a value
// beyond its range overflows to infinity.
#include "solver/numeric_model/bit_cast.h"
#include "solver/numeric_model/portable/rounding.h"

namespace velmora::portable {

using detail::Kind;
using detail::Unpacked;

namespace {

struct Format {
    int fractionBits;
    int exponentBits;
};

// The stored fields as an integer of the narrower format.
std::uint64_t StoreNarrow(Extended value, Format format) {
    const int bias = (1 << (format.exponentBits - 1)) - 1;
    const std::uint64_t maxBiased = (std::uint64_t{1} << format.exponentBits) - 1;
    const Unpacked x = detail::Unpack(value);
    const std::uint64_t sign = std::uint64_t{x.negative}
                               << (format.fractionBits + format.exponentBits);
    const std::uint64_t infinity = sign | (maxBiased << format.fractionBits);
    switch (x.kind) {
    case Kind::Unsupported:
        Raise(kInvalid);
        return (std::uint64_t{1} << (format.fractionBits + format.exponentBits)) | infinity |
               (std::uint64_t{1} << (format.fractionBits - 1));
    case Kind::QuietNan:
    case Kind::SignalingNan: {
        if (x.kind == Kind::SignalingNan) {
            Raise(kInvalid);
        }
        // The leading fraction bits, made quiet.
        const std::uint64_t fraction = (x.significand << 1) >> (64 - format.fractionBits);
        return infinity | fraction | (std::uint64_t{1} << (format.fractionBits - 1));
    }
    case Kind::Infinity:
        return infinity;
    case Kind::Zero:
        return sign;
    case Kind::Finite:
        break;
    }
    // A subnormal operand raises no denormal flag in a store.
    // The leading bit weighs 2^(exponent + 63).
    int biased = x.exponent + 63 + bias;
    int shift = 63 - format.fractionBits;
    // Tiny after rounding, as the x87 finds it (see RoundToExtended).
    bool tiny = biased <= 0;
    if (tiny) {
        bool ignored = false;
        tiny = biased < 0 || (ShiftRounding(x.significand, shift, false, ignored) >>
                              (format.fractionBits + 1)) == 0;
        shift += 1 - biased;
        biased = 0;
    }
    bool inexact = false;
    std::uint64_t kept =
        static_cast<std::uint64_t>(ShiftRounding(x.significand, shift, false, inexact));
    const std::uint64_t leading = std::uint64_t{1} << format.fractionBits;
    if (kept >> (format.fractionBits + 1)) {
        kept >>= 1;
        ++biased;
    } else if (biased == 0 && (kept & leading)) {
        biased = 1;
    }
    if (static_cast<std::uint64_t>(biased) >= maxBiased) {
        Raise(kOverflow | kInexact);
        return infinity;
    }
    if (inexact) {
        Raise(tiny ? kInexact | kUnderflow : kInexact);
    }
    return sign | (static_cast<std::uint64_t>(biased) << format.fractionBits) |
           (kept & (leading - 1));
}

} // namespace

float StoreToSingle(Extended x) {
    return BitCast<float>(static_cast<std::uint32_t>(StoreNarrow(x, {23, 8})));
}

double StoreToDouble(Extended x) {
    return BitCast<double>(StoreNarrow(x, {52, 11}));
}

} // namespace velmora::portable
