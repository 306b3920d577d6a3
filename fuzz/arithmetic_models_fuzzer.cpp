// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The portable arithmetic against the x87 unit on the operands the fuzzer
// finds: the basic steps must give the same bits and the same flags, the
// transcendental steps the same faults and results within one unit in the
// last place.
//
// Input: one mode byte, then one or two operands of 10 bytes each
// (significand, then sign and exponent, little-endian), made canonical.
//   mode % 13 picks the step: fadd fsub fmul fdiv frndint fscale fst-m32
//   fst-m64 f2xm1 fyl2x fpatan fsin fcos.
#include "fuzz_checks.h"
#include "fuzz_entry.h"
#include "solver/numeric_model/portable/conversion.h"
#include "solver/numeric_model/portable/steps.h"
#include "solver/numeric_model/x87/conversion.h"
#include "solver/numeric_model/x87/steps.h"

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

using namespace velmora;
using namespace velmora::fuzz;

namespace {

namespace p = velmora::portable;
namespace x = velmora::x87;

// The six exception flags in the low bits of the x87 status word: invalid, denormal, zero divide,
// overflow, underflow and precision.
constexpr std::uint16_t kAllFlags = 0x003F;
// Bits 0, 2 and 3 of those: invalid, zero divide and overflow. Only these must agree for the
// transcendental steps.
constexpr std::uint16_t kFaults = 0x000D;

// Cuts operand number `index` out of the input. Bytes past the end count as zero, so input of any
// length gives two usable operands; with no bytes at all both are +0.
ExtendedBits Operand(std::string_view bytes, std::size_t index) {
    std::uint8_t raw[10] = {};
    for (std::size_t i = 0; i < 10 && index * 10 + i < bytes.size(); ++i) {
        raw[i] = static_cast<std::uint8_t>(bytes[index * 10 + i]);
    }
    ExtendedBits bits;
    // Least significant byte first in the input, so the loop starts at byte 7. Eight shifts of 8
    // bits replace the whole significand.
    for (int i = 7; i >= 0; --i) {
        bits.significand = (bits.significand << 8) | raw[i];
    }
    // Bytes FF 3F give 0x3FFF, the sign and exponent of 1.0.
    bits.signAndExponent = static_cast<std::uint16_t>(raw[8] | (raw[9] << 8));
    constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    // The 80-bit format stores its integer bit explicitly, so raw bytes can form encodings the x87
    // rejects as invalid. Clearing the bit for exponent zero leaves zeros and denormals; setting
    // it otherwise leaves normal numbers, infinities and NaNs. Exponent 0x3FFF with significand 0
    // thus becomes 1.0.
    if (bits.biasedExponent() == 0) {
        bits.significand &= ~kIntegerBit;
    } else {
        bits.significand |= kIntegerBit;
    }
    return bits;
}

// Sign and exponent, then significand, in hexadecimal: 1.0 shows as 3FFF:8000000000000000.
std::string Show(ExtendedBits bits) {
    char text[48];
    std::snprintf(text, sizeof text, "%04X:%016" PRIX64, bits.signAndExponent, bits.significand);
    return text;
}

// What one step left behind, in a form both models share. A float or double result has its raw
// bits in `significand` and zero in `signAndExponent`; an extended result fills both.
struct Outcome {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::uint16_t flags;
};

// Clears the flags before the step, so that those read afterwards belong to it alone, and again at
// the end, so that none carry over into the next measurement.
template <class Step> Outcome OnX87(Step step) {
    x::Unit::ClearFlags();
    const auto result = step();
    const std::uint16_t flags = x::Unit::StatusAfter(result) & kAllFlags;
    x::Unit::ClearFlags();
    // The branch has to be chosen at compile time: std::bit_cast does not compile when the two
    // sizes differ.
    if constexpr (sizeof(result) == sizeof(float)) {
        return {std::bit_cast<std::uint32_t>(result), 0, flags};
    } else if constexpr (sizeof(result) == sizeof(double)) {
        return {std::bit_cast<std::uint64_t>(result), 0, flags};
    } else {
        const ExtendedBits bits = x::Bits(result);
        return {bits.significand, bits.signAndExponent, flags};
    }
}

// Counterpart of OnX87 for the portable unit. The two must fill Outcome alike, field by field, or
// Compare would report differences that come from the packing.
template <class Step> Outcome OnPortable(Step step) {
    p::Unit::ClearFlags();
    const auto result = step();
    const std::uint16_t flags = p::Unit::StatusWord() & kAllFlags;
    p::Unit::ClearFlags();
    if constexpr (sizeof(result) == sizeof(float)) {
        return {std::bit_cast<std::uint32_t>(result), 0, flags};
    } else if constexpr (sizeof(result) == sizeof(double)) {
        return {std::bit_cast<std::uint64_t>(result), 0, flags};
    } else {
        const ExtendedBits bits = result.bits();
        return {bits.significand, bits.signAndExponent, flags};
    }
}

// 128 bits are needed: the exponent is shifted up by 63, so ordinals reach about 2^78.
__extension__ typedef __int128 Ordinal;
// Numbers the extended values in order, so that neighbours differ by exactly 1, also across a
// change of exponent. Both zeros map to 0.
Ordinal OrdinalOf(const Outcome& o) {
    const ExtendedBits bits{o.significand, o.signAndExponent};
    const int biased = bits.biasedExponent();
    // The largest denormal gives 2^63 - 1 and the smallest normal, exponent 1 with only the
    // integer bit set, gives 2^63. At the next exponent, 2^64 - 1 is likewise followed by 2^64.
    const Ordinal magnitude =
        biased == 0 ? Ordinal{bits.significand} : (Ordinal{biased - 1} << 63) + bits.significand;
    return bits.negative() ? -magnitude : magnitude;
}

// Without `withinOneUnit` the result and all six flags must be identical. With it, neighbouring
// results pass and only the kFaults flags count, so precision, underflow and denormal flags may
// differ.
void Compare(const char* step, ExtendedBits a, ExtendedBits b, const Outcome& x87,
             const Outcome& portable, bool withinOneUnit) {
    const bool same =
        x87.significand == portable.significand && x87.signAndExponent == portable.signAndExponent;
    bool holds;
    if (!withinOneUnit) {
        holds = same && x87.flags == portable.flags;
    } else {
        const ExtendedBits xb{x87.significand, x87.signAndExponent};
        const ExtendedBits pb{portable.significand, portable.signAndExponent};
        const Ordinal apart = OrdinalOf(x87) - OrdinalOf(portable);
        // Infinities and NaNs must match bit for bit. The ordinals alone would put the largest
        // finite number and infinity one apart and let an overflow pass. Zeros of opposite sign
        // are 0 apart, not 1, so they do not pass either.
        const bool close =
            same || (!xb.isInfinityOrNan() && !pb.isInfinityOrNan() && (apart == 1 || apart == -1));
        holds = close && (x87.flags & kFaults) == (portable.flags & kFaults);
    }
    if (!holds) {
        char detail[200];
        std::snprintf(detail, sizeof detail,
                      "%s %s %s: x87 %04X:%016" PRIX64 " flags %02X, portable %04X:%016" PRIX64
                      " flags %02X",
                      step, Show(a).c_str(), Show(b).c_str(), x87.signAndExponent, x87.significand,
                      x87.flags, portable.signAndExponent, portable.significand, portable.flags);
        Violated(withinOneUnit ? "transcendental step more than one unit off or another fault"
                               : "basic step gives other bits or flags",
                 detail);
    }
}

} // namespace

// Both operands are decoded whatever the step. A step with one operand ignores b, though a report
// still shows it. Mode 17, for example, gives 17 % 13 = 4, the rounding to an integer.
void velmora::fuzz::FuzzOne(std::uint8_t mode, std::string_view rest) {
    const ExtendedBits a = Operand(rest, 0);
    const ExtendedBits b = Operand(rest, 1);
    const long double xa = x::FromBits(a), xb = x::FromBits(b);
    const p::Extended pa(a), pb(b);
    constexpr auto xu = x::unchecked;
    constexpr auto pu = p::unchecked;
    switch (mode % 13) {
    case 0:
        return Compare("fadd", a, b, OnX87([&] { return x::Add(xu, xa, xb); }),
                       OnPortable([&] { return p::Add(pu, pa, pb); }), false);
    case 1:
        return Compare("fsub", a, b, OnX87([&] { return x::Subtract(xu, xa, xb); }),
                       OnPortable([&] { return p::Subtract(pu, pa, pb); }), false);
    case 2:
        return Compare("fmul", a, b, OnX87([&] { return x::Multiply(xu, xa, xb); }),
                       OnPortable([&] { return p::Multiply(pu, pa, pb); }), false);
    case 3:
        return Compare("fdiv", a, b, OnX87([&] { return x::Divide(xu, xa, xb); }),
                       OnPortable([&] { return p::Divide(pu, pa, pb); }), false);
    case 4:
        return Compare("frndint", a, b, OnX87([&] { return x::RoundToInteger(xu, xa); }),
                       OnPortable([&] { return p::RoundToInteger(pu, pa); }), false);
    case 5:
        return Compare("fscale", a, b, OnX87([&] { return x::ScaleByPowerOfTwo(xu, xa, xb); }),
                       OnPortable([&] { return p::ScaleByPowerOfTwo(pu, pa, pb); }), false);
    case 6:
        // The narrowed result is compared, not the extended operand, so this checks rounding to
        // single precision together with the flags it raises.
        return Compare("fst m32", a, b, OnX87([&] { return x::StoreSingle(xu, xa); }),
                       OnPortable([&] { return p::StoreSingle(pu, pa); }), false);
    case 7:
        return Compare("fst m64", a, b, OnX87([&] { return x::StoreDouble(xu, xa); }),
                       OnPortable([&] { return p::StoreDouble(pu, pa); }), false);
    case 8:
        // f2xm1 is defined for |x| <= 1 only.
        if (!(std::fabs(xa) <= 1)) {
            // The test is negated so that a NaN, for which <= is false, is skipped as well.
            return;
        }
        return Compare("f2xm1", a, b, OnX87([&] { return x::TwoToXMinusOne(xu, xa); }),
                       OnPortable([&] { return p::TwoToXMinusOne(pu, pa); }), true);
    case 9:
        // Reported as fyl2x, but the step called is the natural logarithm, with a as its only
        // operand.
        return Compare("fyl2x", a, b, OnX87([&] { return x::NaturalLog(xu, xa); }),
                       OnPortable([&] { return p::NaturalLog(pu, pa); }), true);
    case 10:
        return Compare("fpatan", a, b, OnX87([&] { return x::ArcTangent(xu, xa, xb); }),
                       OnPortable([&] { return p::ArcTangent(pu, pa, pb); }), true);
    case 11:
        // Unlike f2xm1, no range is imposed: operands of 2^63 and beyond reach both models. The
        // status bit C2, which the fsin instruction sets for them, lies outside kAllFlags and is
        // not compared.
        return Compare("fsin", a, b, OnX87([&] { return x::Sine(xu, xa); }),
                       OnPortable([&] { return p::Sine(pu, pa); }), true);
    // Only remainder 12 arrives here.
    default:
        return Compare("fcos", a, b, OnX87([&] { return x::Cosine(xu, xa); }),
                       OnPortable([&] { return p::Cosine(pu, pa); }), true);
    }
}
