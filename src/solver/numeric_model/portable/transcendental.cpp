// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The x87's transcendental steps: f2xm1, fyl2x and fpatan correctly
// rounded, fsin and fcos correctly rounded after the x87's own argument
// reduction, which takes π rounded to 66 bits. Each tries the fixed-point
// evaluation first, which settles nearly every argument the
// program gives them at a fraction of MPFR's cost; MPFR takes the rest. There
// each function is evaluated exactly where it can be and otherwise truncated
// at 128 bits with a flag for "more below"; the rounding into the extended
// format, with its subnormals, overflow and flags, is the basic steps' own.
#include "solver/numeric_model/portable/fast_transcendental.h"
#include "solver/numeric_model/portable/rounding.h"

#include <cstdint>
// mpfr.h declares the intmax_t functions only after <cstdint>.
#include <mpfr.h>

namespace velmora::portable {

using detail::IsNan;
using detail::Kind;
using detail::RaiseDenormal;
using detail::Unpacked;

namespace {

constexpr mpfr_prec_t kWorkingPrecision = 128;
// Where a function is not one of MPFR's own: an approximation this wide is
// enough to round correctly but for values very near a rounding boundary.
constexpr mpfr_prec_t kApproximationPrecision = 96;
// Wide enough for x − k × π/2 to be exact: x has 64 bits from 2^62 down, k
// up to 2^62, π/2 has 66 bits.
constexpr mpfr_prec_t kReductionPrecision = 256;

// MPFR numbers kept for the thread's lifetime, so that no step allocates.
class Workspace {
public:
    Workspace() {
        mpfr_init2(argument_, 64);
        mpfr_init2(second_, 64);
        mpfr_init2(result_, kWorkingPrecision);
        mpfr_init2(nearest_, 64);
        mpfr_init2(scaled_, 64);
        mpfr_init2(approximation_, kApproximationPrecision);
        mpfr_init2(scratch_, kReductionPrecision);
        mpfr_init2(wide_, kReductionPrecision);
        mpfr_init2(product_, kReductionPrecision);
        mpfr_init2(halfPi66_, 66);
        // π rounded to 66 bits is 0x3.243F6A8885A308D3 (the next bit is 0);
        // half of it, set in two parts.
        mpfr_set_uj_2exp(halfPi66_, 0x3243F6A8885A308D, -61, MPFR_RNDN);
        mpfr_set_uj_2exp(scratch_, 0x3, -65, MPFR_RNDN);
        mpfr_add(halfPi66_, halfPi66_, scratch_, MPFR_RNDN);
    }
    ~Workspace() {
        mpfr_clears(argument_, second_, result_, nearest_, scaled_, approximation_, scratch_, wide_,
                    product_, halfPi66_, nullptr);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    mpfr_ptr argument() { return argument_; }
    mpfr_ptr second() { return second_; }
    mpfr_ptr result() { return result_; }
    mpfr_ptr nearest() { return nearest_; }
    mpfr_ptr scaled() { return scaled_; }
    mpfr_ptr approximation() { return approximation_; }
    mpfr_ptr scratch() { return scratch_; }
    mpfr_ptr wide() { return wide_; }
    mpfr_ptr product() { return product_; }
    mpfr_srcptr halfPi66() const { return halfPi66_; }

private:
    mpfr_t argument_, second_, result_, nearest_, scaled_, approximation_, scratch_, wide_,
        product_, halfPi66_;
};

Workspace& Space() {
    thread_local Workspace space;
    return space;
}

// A finite non-zero operand, exactly.
void Load(mpfr_ptr target, const Unpacked& x) {
    mpfr_set_uj_2exp(target, x.significand, x.exponent, MPFR_RNDN);
    if (x.negative) {
        mpfr_neg(target, target, MPFR_RNDN);
    }
}

// `value` truncated at 128 bits, `ternary` non-zero when it was inexact,
// rounded into the extended format.
Extended Round(mpfr_srcptr value, int ternary) {
    if (mpfr_zero_p(value)) {
        return detail::Zero(mpfr_signbit(value) != 0);
    }
    Workspace& space = Space();
    const bool negative = mpfr_signbit(value) != 0;
    const mpfr_exp_t exponent = mpfr_get_exp(value); // value = 0.1... × 2^exponent
    mpfr_ptr scaled = space.scratch();
    mpfr_abs(scaled, value, MPFR_RNDN);
    mpfr_mul_2si(scaled, scaled, 64 - exponent, MPFR_RNDN); // [2^63, 2^64)
    const std::uint64_t high = mpfr_get_uj(scaled, MPFR_RNDZ);
    mpfr_frac(scaled, scaled, MPFR_RNDN); // exact
    mpfr_mul_2si(scaled, scaled, 64, MPFR_RNDN);
    const std::uint64_t low = mpfr_get_uj(scaled, MPFR_RNDZ);
    const Wide significand = (Wide{high} << 64) | low;
    return detail::RoundToExtended(negative, static_cast<int>(exponent) - 128, significand,
                                   ternary != 0);
}

// `value`, correctly rounded to 64 bits by MPFR with `ternary`, as the
// extended value, when it lies in the normal range; false otherwise, and
// the caller takes the way through Round, which also rounds subnormals and
// overflows as the x87 does.
bool NormalResult(mpfr_srcptr value, int ternary, Extended& result) {
    if (mpfr_zero_p(value)) {
        result = detail::Zero(mpfr_signbit(value) != 0);
        if (ternary != 0) { // a tiny non-zero value rounded to zero
            return false;
        }
        return true;
    }
    const mpfr_exp_t exponent = mpfr_get_exp(value); // value = 0.1... × 2^exponent
    const mpfr_exp_t biased = exponent - 1 + kExponentBias;
    if (biased < 1 || biased >= kInfiniteBiasedExponent) {
        return false;
    }
    mpfr_ptr scaled = Space().scaled();
    mpfr_mul_2si(scaled, value, 64 - exponent, MPFR_RNDN); // exact
    mpfr_abs(scaled, scaled, MPFR_RNDN);
    result = detail::Pack(mpfr_signbit(value) != 0, static_cast<int>(biased),
                          mpfr_get_uj(scaled, MPFR_RNDN));
    if (ternary != 0) {
        Raise(kInexact);
    }
    return true;
}

} // namespace

Extended TwoToXMinusOneValue(Extended xValue) {
    const Unpacked x = detail::Unpack(xValue);
    switch (x.kind) {
    case Kind::Unsupported:
        return detail::InvalidResult();
    case Kind::QuietNan:
    case Kind::SignalingNan:
        return detail::PropagateNan(x, xValue);
    case Kind::Zero:
        return xValue;
    case Kind::Infinity:
        return x.negative ? Extended(-1.0f) : xValue;
    case Kind::Finite:
        break;
    }
    RaiseDenormal(x);
    if (const auto fast = detail::RoundIfCertain(detail::ApproximateTwoToXMinusOne(x))) {
        return *fast;
    }
    Workspace& space = Space();
    Load(space.argument(), x);
    Extended result;
    if (NormalResult(space.nearest(), mpfr_exp2m1(space.nearest(), space.argument(), MPFR_RNDN),
                     result)) {
        return result;
    }
    const int ternary = mpfr_exp2m1(space.result(), space.argument(), MPFR_RNDZ);
    return Round(space.result(), ternary);
}

Extended YLog2XValue(Extended xValue, Extended yValue) {
    const Unpacked x = detail::Unpack(xValue);
    const Unpacked y = detail::Unpack(yValue);
    if (const auto nan = detail::NotANumberResult(x, xValue, y, yValue)) {
        return *nan;
    }
    if (x.negative && x.kind != Kind::Zero) {
        return detail::InvalidResult(); // the logarithm of a negative number
    }
    RaiseDenormal(x);
    RaiseDenormal(y);
    if (x.kind == Kind::Zero) {
        if (y.kind == Kind::Zero) {
            return detail::InvalidResult();
        }
        if (y.kind == Kind::Finite) {
            Raise(kZeroDivide);
        }
        return detail::Infinite(!y.negative); // log2 0 = −∞
    }
    if (x.kind == Kind::Infinity) {
        if (y.kind == Kind::Zero) {
            return detail::InvalidResult();
        }
        return detail::Infinite(y.negative);
    }
    const bool one = x.significand == (std::uint64_t{1} << 63) && x.exponent == -63;
    if (one) { // log2 1 = +0
        if (y.kind == Kind::Infinity) {
            return detail::InvalidResult();
        }
        return detail::Zero(y.negative);
    }
    const bool logNegative = x.exponent + 63 < 0;
    if (y.kind == Kind::Infinity) {
        return detail::Infinite(y.negative != logNegative);
    }
    if (y.kind == Kind::Zero) {
        return detail::Zero(y.negative != logNegative);
    }
    if (const auto fast = detail::RoundIfCertain(detail::ApproximateYLog2X(x, y))) {
        return *fast;
    }
    Workspace& space = Space();
    Load(space.argument(), x);
    Load(space.second(), y);
    // First log2 x to 96 bits times y, exact: within 2^-95 of y × log2 x,
    // which rounds correctly unless the product lies that close to a
    // rounding boundary. log2 x is exact only for powers of two.
    mpfr_ptr approximation = space.approximation();
    const int approximateTernary = mpfr_log2(approximation, space.argument(), MPFR_RNDN);
    mpfr_mul(space.wide(), approximation, space.second(), MPFR_RNDN); // exact
    if (approximateTernary != 0 &&
        mpfr_can_round(space.wide(), kApproximationPrecision - 1, MPFR_RNDN, MPFR_RNDZ, 65)) {
        Extended result;
        const int ternary = mpfr_set(space.nearest(), space.wide(), MPFR_RNDN);
        if (NormalResult(space.nearest(), ternary != 0 ? ternary : 1, result)) {
            return result;
        }
    }
    // Otherwise log2 x far beyond the working precision, then times y: the
    // truncation below is off only for products within 2^-250 of a rounding
    // boundary.
    const int logTernary = mpfr_log2(space.wide(), space.argument(), MPFR_RNDN);
    const int productTernary = mpfr_mul(space.wide(), space.wide(), space.second(), MPFR_RNDN);
    const int ternary = mpfr_set(space.result(), space.wide(), MPFR_RNDZ);
    return Round(space.result(), ternary | logTernary | productTernary);
}

Extended ArcTangentValue(Extended yValue, Extended xValue) {
    const Unpacked y = detail::Unpack(yValue);
    const Unpacked x = detail::Unpack(xValue);
    if (const auto nan = detail::NotANumberResult(x, xValue, y, yValue)) {
        return *nan;
    }
    RaiseDenormal(x);
    RaiseDenormal(y);
    // atan(y / 1), the program's case, is atan y.
    const bool overOne = x.kind == Kind::Finite && !x.negative &&
                         x.significand == (std::uint64_t{1} << 63) && x.exponent == -63;
    if (overOne) {
        if (const auto fast = detail::RoundIfCertain(detail::ApproximateArcTangent(y))) {
            return *fast;
        }
    }
    Workspace& space = Space();
    auto load = [](mpfr_ptr target, const Unpacked& u) {
        if (u.kind == Kind::Zero) {
            mpfr_set_zero(target, u.negative ? -1 : 1);
        } else if (u.kind == Kind::Infinity) {
            mpfr_set_inf(target, u.negative ? -1 : 1);
        } else {
            Load(target, u);
        }
    };
    load(space.argument(), y);
    load(space.second(), x);
    // Over 1, MPFR's atan is cheaper than its atan2.
    Extended result;
    if (NormalResult(space.nearest(),
                     overOne
                         ? mpfr_atan(space.nearest(), space.argument(), MPFR_RNDN)
                         : mpfr_atan2(space.nearest(), space.argument(), space.second(), MPFR_RNDN),
                     result)) {
        return result;
    }
    const int ternary = mpfr_atan2(space.result(), space.argument(), space.second(), MPFR_RNDZ);
    return Round(space.result(), ternary);
}

namespace {

// sin x (cosine false) or cos x (cosine true) as the x87 takes them: x less
// the nearest multiple k of π₆₆/2, with π₆₆ the 66-bit π, then the function
// of the exact remainder by the quadrant k mod 4.
bool Trigonometric(Extended xValue, Extended& result, bool cosine) {
    const Unpacked x = detail::Unpack(xValue);
    switch (x.kind) {
    case Kind::Unsupported:
    case Kind::Infinity:
        result = detail::InvalidResult();
        return true;
    case Kind::QuietNan:
    case Kind::SignalingNan:
        result = detail::PropagateNan(x, xValue);
        return true;
    case Kind::Zero:
        result = cosine ? Extended(1.0f) : xValue;
        return true;
    case Kind::Finite:
        break;
    }
    if (x.exponent >= 0) { // |x| >= 2^63
        return false;
    }
    RaiseDenormal(x);
    if (const auto fast = detail::RoundIfCertain(detail::ApproximateTrigonometric(x, cosine))) {
        result = *fast;
        return true;
    }
    Workspace& space = Space();
    mpfr_ptr remainder = space.wide();
    Load(remainder, x);
    // k = round(x / (π₆₆/2)); the quotient needs only be close enough to
    // give the nearest integer.
    mpfr_div(space.scratch(), remainder, space.halfPi66(), MPFR_RNDN);
    mpfr_rint(space.scratch(), space.scratch(), MPFR_RNDN);
    const std::intmax_t k = mpfr_get_sj(space.scratch(), MPFR_RNDN);
    int quadrant = static_cast<int>(k & 3);
    if (k != 0) {
        mpfr_mul(space.product(), space.scratch(), space.halfPi66(), MPFR_RNDN); // exact
        mpfr_sub(remainder, remainder, space.product(), MPFR_RNDN);              // exact
    }
    if (cosine) {
        quadrant = (quadrant + 1) & 3; // cos x = sin(x + π/2)
    }
    const bool negated = quadrant >= 2;
    auto evaluate = [&](mpfr_ptr target, mpfr_rnd_t rounding) {
        const int ternary = quadrant % 2 == 0 ? mpfr_sin(target, remainder, rounding)
                                              : mpfr_cos(target, remainder, rounding);
        if (negated) {
            mpfr_neg(target, target, MPFR_RNDN);
        }
        return ternary;
    };
    if (NormalResult(space.nearest(), evaluate(space.nearest(), MPFR_RNDN), result)) {
        return true;
    }
    const int ternary = evaluate(space.result(), MPFR_RNDZ);
    result = Round(space.result(), ternary);
    return true;
}

} // namespace

bool SineValue(Extended x, Extended& result) {
    return Trigonometric(x, result, false);
}

bool CosineValue(Extended x, Extended& result) {
    return Trigonometric(x, result, true);
}

} // namespace velmora::portable
