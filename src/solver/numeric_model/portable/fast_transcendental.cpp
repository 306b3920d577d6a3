// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// f2xm1, fyl2x, fpatan (over 1), fsin and fcos in 128-bit fixed point. Each reduces its
// argument by a table to a fraction below 2^-6 and sums a short series; the
// error bounds below count units of 2^-128, each rounding down costs one.
// The bounds claimed are many times the ones worked out, so that an
// overlooked unit cannot make a rounding wrong; the price is a fall back to
// MPFR for one argument in about 2^50.
#include "solver/numeric_model/portable/fast_transcendental.h"

#include "solver/numeric_model/portable/fixed_point.h"

#include <array>
#include <cstdint>

namespace velmora::portable::detail {

namespace {

// The error of a fraction computed below (worked out: at most 10 units).
constexpr Wide kFractionError = 1024;
// The same fraction shifted right by 16 bits to make room for an integer
// part, with the unit lost by the shift (worked out: at most 2 units).
constexpr Wide kShiftedFractionError = 64;
constexpr int kTableBits = 6; // arguments reduced below 2^-6

constexpr std::array<Wide, 24> kInverses = [] {
    std::array<Wide, 24> inverses{};
    for (std::uint64_t n = 2; n < inverses.size(); ++n) {
        inverses[n] = Reciprocal(n);
    }
    return inverses;
}();

constexpr std::array<Wide, 17> kInverseFactorials = [] {
    std::array<Wide, 17> inverses{};
    std::uint64_t factorial = 1;
    for (std::uint64_t n = 2; n < inverses.size(); ++n) {
        factorial *= n;
        inverses[n] = Reciprocal(factorial);
    }
    return inverses;
}();

constexpr Wide kLn2 = FromConstant(kLn2Fixed);
constexpr Wide kLog2eMinusOne = FromConstant(kLog2eMinusOneFixed);
constexpr Wide kHalfPi = FromConstant(kHalfPiFixed127);
// π rounded to 66 bits, 0x3.243F6A8885A308D3, as the x87 reduces by it: half
// of it as a multiple of 2^-100.
constexpr Wide kHalfPi66 = ((Wide{0x3} << 64) | 0x243F6A8885A308D3) << 35;

// value × 2^scale, within error × 2^scale, normalized; nothing when the value
// is zero or so small that hardly a bit of it is certain.
std::optional<Approximation> Normalized(bool negative, Wide value, int scale, Wide error) {
    if (value == 0) {
        return std::nullopt;
    }
    const int zeros = LeadingZeros(value);
    if (zeros > 56) {
        return std::nullopt;
    }
    return Approximation{negative, scale - zeros, value << zeros, error << zeros};
}

// e^t − 1 for t < 2^-6.5: t + t²(1/2! + t(1/3! + …)) up to t^14/14!, whose
// successor is below 2^-138. Error: 3 units.
Wide ExpMinusOneOfSmall(Wide t) {
    Wide series = kInverseFactorials[14];
    for (int n = 13; n >= 2; --n) {
        series = kInverseFactorials[n] + MultiplyFractions(t, series);
    }
    return t + MultiplyFractions(MultiplyFractions(t, t), series);
}

// 1 − e^−t for t < 2^-6.5: t − t²(1/2! − t(1/3! − …)); every bracket is
// positive, the terms falling. Error: 3 units.
Wide OneMinusExpOfMinusSmall(Wide t) {
    Wide series = kInverseFactorials[14];
    for (int n = 13; n >= 2; --n) {
        series = kInverseFactorials[n] - MultiplyFractions(t, series);
    }
    return t - MultiplyFractions(MultiplyFractions(t, t), series);
}

// ln(1 + u) for u < 2^-6.6: u − u²(1/2 − u(1/3 − …)) up to u^20/20, whose
// successor is below 2^-131. Error: 3 units.
Wide LnOnePlusSmall(Wide u) {
    Wide series = kInverses[20];
    for (int n = 19; n >= 2; --n) {
        series = kInverses[n] - MultiplyFractions(u, series);
    }
    return u - MultiplyFractions(MultiplyFractions(u, u), series);
}

// atan d for d < 2^-6: d − d³(1/3 − d²(1/5 − …)) up to d^23/23. Error: 3
// units.
Wide ArcTangentOfSmall(Wide d) {
    const Wide d2 = MultiplyFractions(d, d);
    Wide series = kInverses[23];
    for (int n = 21; n >= 3; n -= 2) {
        series = kInverses[n] - MultiplyFractions(d2, series);
    }
    return d - MultiplyFractions(MultiplyFractions(d, d2), series);
}

// s − sin s and 1 − cos s for s < 2^-6, by their series up to s^15/15! and
// s^16/16!: s³(1/3! − s²(1/5! − …)) and s²(1/2! − s²(1/4! − …)), every
// bracket positive. Error: 3 units each.
struct SmallSineCosine {
    Wide sineDeficit; // s − sin s
    Wide versine;     // 1 − cos s
};

SmallSineCosine SineCosineOfSmall(Wide s) {
    const Wide s2 = MultiplyFractions(s, s);
    Wide sine = kInverseFactorials[15];
    for (int n = 13; n >= 3; n -= 2) {
        sine = kInverseFactorials[n] - MultiplyFractions(s2, sine);
    }
    Wide cosine = kInverseFactorials[16];
    for (int n = 14; n >= 2; n -= 2) {
        cosine = kInverseFactorials[n] - MultiplyFractions(s2, cosine);
    }
    return {MultiplyFractions(MultiplyFractions(s, s2), sine), MultiplyFractions(s2, cosine)};
}

bool Ordinary(const Unpacked& u) {
    return u.kind == Kind::Finite && !u.denormal;
}

} // namespace

std::optional<Approximation> ApproximateTwoToXMinusOne(const Unpacked& x) {
    // |x| = significand × 2^exponent in [2^-32, 1): exactly a fraction.
    if (!Ordinary(x) || x.exponent < -95 || x.exponent > -64) {
        return std::nullopt;
    }
    const Wide magnitude = Wide{x.significand} << (128 + x.exponent);
    // |x| = k/64 + r, r < 1/64; 2^±r = e^±t with t = r ln 2.
    const auto k = static_cast<std::size_t>(magnitude >> (128 - kTableBits));
    const Wide r = magnitude & ((Wide{1} << (128 - kTableBits)) - 1);
    const Wide t = MultiplyFractions(r, kLn2);
    if (!x.negative) {
        // 2^x − 1 = (2^(k/64) − 1) + 2^(k/64) (e^t − 1) = a + e + a e.
        const Wide a = FromConstant(kTwoToKOver64MinusOne[k]);
        const Wide e = ExpMinusOneOfSmall(t);
        return Normalized(false, a + e + MultiplyFractions(a, e), -128, kFractionError);
    }
    // 1 − 2^−|x| = (1 − 2^(−k/64)) + 2^(−k/64) (1 − e^−t) = p + d − p d.
    const Wide p = FromConstant(kOneMinusTwoToMinusKOver64[k]);
    const Wide d = OneMinusExpOfMinusSmall(t);
    return Normalized(true, p + d - MultiplyFractions(p, d), -128, kFractionError);
}

std::optional<Approximation> ApproximateYLog2X(const Unpacked& x, const Unpacked& y) {
    if (!Ordinary(x) || x.negative || !Ordinary(y) || x.significand == std::uint64_t{1} << 63) {
        return std::nullopt;
    }
    // x = m × 2^e with m in (1, 2). With the 7 bits of m after its leading
    // one as i, m × step / 2^10 = 1 + u exactly, u in [0, 2^-6.6), for step =
    // ceil(2^17 / (128 + i)); the table holds log2(2^10 / step).
    const int e = x.exponent + 63;
    const auto i = static_cast<std::size_t>((x.significand >> 56) & 127);
    const std::uint64_t step = ((std::uint64_t{1} << 17) + 127 + i) / (128 + i);
    const Wide u = (Wide{x.significand} * step - (Wide{1} << 73)) << 55;
    const Wide ln = LnOnePlusSmall(u);
    // log2 m = log2(2^10 / step) + ln(1 + u) × log2 e, below 1.
    const Wide log2m =
        FromConstant(kLog2OfReciprocalSteps[i]) + ln + MultiplyFractions(ln, kLog2eMinusOne);
    // log2 x = e + log2 m; near x = 1 the fraction keeps all its bits.
    std::optional<Approximation> log;
    if (e == 0) {
        log = Normalized(false, log2m, -128, kFractionError);
    } else if (e == -1) {
        log = Normalized(true, -log2m, -128, kFractionError); // 1 − log2 m
    } else if (e > 0) {
        log = Normalized(false, (Wide(e) << 112) + (log2m >> 16), -112, kShiftedFractionError);
    } else { // −e − log2 m = (−e − 1) + (1 − log2 m)
        log =
            Normalized(true, (Wide(-e - 1) << 112) + ((-log2m) >> 16), -112, kShiftedFractionError);
    }
    if (!log) {
        return std::nullopt;
    }
    // Times y: the top 128 bits of the 192-bit product, one more unit of
    // error for the bits dropped; y's significand is below 2^64, so the
    // error does not grow otherwise.
    const Wide high = (log->significand >> 64) * y.significand;
    const Wide low = Wide{static_cast<std::uint64_t>(log->significand)} * y.significand;
    return Normalized(log->negative != y.negative, high + (low >> 64),
                      log->exponent + y.exponent + 64, log->error + 1);
}

std::optional<Approximation> ApproximateArcTangent(const Unpacked& y) {
    // |y| = significand / 2^s in [2^-32, 2^32).
    const int s = -y.exponent;
    if (!Ordinary(y) || s < 32 || s > 95) {
        return std::nullopt;
    }
    const Wide significand = y.significand;
    if (s >= 64) {
        // |y| < 1: atan |y| = atan(k/64) + atan d with k = floor(64 |y|),
        // d = (|y| − k/64) / (1 + |y| k/64) below 1/64, as a quotient of
        // exact integers.
        const auto k = static_cast<std::size_t>(significand >> (s - kTableBits));
        const Wide numerator = (significand << kTableBits) - (Wide{k} << s);
        const Wide denominator = (Wide{1} << (s + kTableBits)) + Wide{k} * significand;
        const Wide angle = FromConstant(kArcTangentOfKOver64[k]) +
                           ArcTangentOfSmall(DivideToFraction(numerator, denominator));
        return Normalized(y.negative, angle, -128, kFractionError);
    }
    // |y| >= 1: atan |y| = π/2 − atan(1/|y|), and that as above with
    // k = floor(64 / |y|) <= 64, d = (1 − |y| k/64) / (|y| + k/64).
    const Wide scaledOne = Wide{1} << (s + kTableBits);
    const auto k = static_cast<std::size_t>(scaledOne / significand);
    const Wide numerator = scaledOne - Wide{k} * significand;
    const Wide denominator = (significand << kTableBits) + (Wide{k} << s);
    const Wide complement = FromConstant(kArcTangentOfKOver64[k]) +
                            ArcTangentOfSmall(DivideToFraction(numerator, denominator));
    // π/2 is held as a multiple of 2^-127.
    return Normalized(y.negative, kHalfPi - (complement >> 1), -127, kFractionError);
}

std::optional<Approximation> ApproximateTrigonometric(const Unpacked& x, bool cosine) {
    // |x| in [2^-32, 2^20): exactly a multiple of 2^-100, as is every multiple
    // of π₆₆/2 up there, so the remainder is exact.
    if (!Ordinary(x) || x.exponent < -95 || x.exponent > -44) {
        return std::nullopt;
    }
    const Wide magnitude = Wide{x.significand} << (x.exponent + 100);
    // |x| = q π₆₆/2 + rest, q the nearest integer: |rest| <= π₆₆/4. A tie
    // cannot happen: an odd multiple of π₆₆/4 has 66 significant bits.
    auto q = static_cast<std::uint64_t>(magnitude / kHalfPi66);
    Wide rest = magnitude - Wide{q} * kHalfPi66;
    bool restNegative = false;
    if (rest > kHalfPi66 - rest) {
        ++q;
        rest = kHalfPi66 - rest;
        restNegative = true;
    }
    // For x < 0, k = −q and the remainder turns sign with it.
    const bool remainderNegative = restNegative != x.negative;
    const std::uint64_t k = x.negative ? 0 - q : q; // its two low bits as k mod 4
    int quadrant = static_cast<int>(k & 3);
    if (cosine) {
        quadrant = (quadrant + 1) & 3; // cos x = sin(x + π/2)
    }
    const bool negated = quadrant >= 2;
    // |r| = j/64 + s, s < 1/64: sin and cos of it from the table's sin(j/64)
    // and 1 − cos(j/64) by the addition formulas, every term positive.
    const Wide r = rest << 28;
    const auto j = static_cast<std::size_t>(r >> (128 - kTableBits));
    const Wide s = r & ((Wide{1} << (128 - kTableBits)) - 1);
    const SmallSineCosine small = SineCosineOfSmall(s);
    const Wide sineS = s - small.sineDeficit;
    const Wide sineA = FromConstant(kSineOfJOver64[j]);
    const Wide versineA = FromConstant(kOneMinusCosineOfJOver64[j]);
    if (quadrant % 2 == 0) {
        // sin(a + s) = sin a (1 − versine s) + (1 − versine a) sin s, odd in r.
        const Wide sine = sineA - MultiplyFractions(sineA, small.versine) + sineS -
                          MultiplyFractions(versineA, sineS);
        return Normalized(remainderNegative != negated, sine, -128, kFractionError);
    }
    // cos(a + s) = 1 − (versine a + versine s − versine a versine s + sin a sin s),
    // below 1 as r is not 0; even in r.
    const Wide cosineDeficit = versineA + small.versine -
                               MultiplyFractions(versineA, small.versine) +
                               MultiplyFractions(sineA, sineS);
    return Normalized(negated, 0 - cosineDeficit, -128, kFractionError);
}

std::optional<Extended> RoundIfCertain(const std::optional<Approximation>& approximation) {
    if (!approximation) {
        return std::nullopt;
    }
    const Wide significand = approximation->significand;
    const Wide error = approximation->error;
    constexpr Wide kLeadingBit = Wide{1} << 127;
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    // The whole interval in one binade, and no midpoint between two extended
    // values in it: the 64 bits below the kept ones farther from one half
    // than the error.
    if (error >= Wide{kHalf} || significand - kLeadingBit < error || ~significand < error) {
        return std::nullopt;
    }
    const auto dropped = static_cast<std::uint64_t>(significand);
    const std::uint64_t fromMidpoint = dropped >= kHalf ? dropped - kHalf : kHalf - dropped;
    if (fromMidpoint <= error) {
        return std::nullopt;
    }
    // A normal result even when rounded up: no underflow nor overflow.
    const int biased = approximation->exponent + 127 + kExponentBias;
    if (biased < 1 || biased > kInfiniteBiasedExponent - 2) {
        return std::nullopt;
    }
    // The value is irrational, so never on a midpoint: sticky.
    return RoundToExtended(approximation->negative, approximation->exponent, significand, true);
}

} // namespace velmora::portable::detail
