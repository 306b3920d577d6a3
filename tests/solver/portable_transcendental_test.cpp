// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The portable model's fixed-point transcendental steps against MPFR: the
// tables hold the nearest 128-bit fractions, every approximation lies within
// its stated error bound (checked at 320 bits, on random arguments and at the
// edges of every table interval), and the steps give MPFR's correctly rounded
// result with its flags, whichever way they took (fsin and fcos after the
// x87's reduction by π rounded to 66 bits).
#include "solver/numeric_model/portable/fast_transcendental.h"
#include "solver/numeric_model/portable/fixed_point.h"
#include "solver/numeric_model/portable/steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>
// mpfr.h declares the intmax_t functions only after <cstdint>.
#include <mpfr.h>

namespace {

namespace p = velmora::portable;
namespace d = velmora::portable::detail;
using d::Wide;
using velmora::ExtendedBits;

constexpr mpfr_prec_t kReferencePrecision = 320;

// An MPFR number that frees itself.
class Number {
public:
    explicit Number(mpfr_prec_t precision = kReferencePrecision) { mpfr_init2(value_, precision); }
    ~Number() { mpfr_clear(value_); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;
    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

void SetWide(mpfr_ptr target, Wide value, int exponent) {
    mpfr_set_uj_2exp(target, static_cast<std::uint64_t>(value >> 64), exponent + 64, MPFR_RNDN);
    Number low;
    mpfr_set_uj_2exp(low.get(), static_cast<std::uint64_t>(value), exponent, MPFR_RNDN);
    mpfr_add(target, target, low.get(), MPFR_RNDN); // exact at 320 bits
}

void SetExtended(mpfr_ptr target, ExtendedBits bits) {
    const int biased = bits.biasedExponent();
    mpfr_set_uj_2exp(target, bits.significand, (biased == 0 ? 1 : biased) - 16383 - 63, MPFR_RNDN);
    if (bits.negative()) {
        mpfr_neg(target, target, MPFR_RNDN);
    }
}

ExtendedBits Bits(std::uint64_t significand, int unbiasedExponent, bool negative = false) {
    return {significand,
            static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (unbiasedExponent + 16383))};
}

// The value (at 64 bits, rounded to nearest) as extended bits; normal only.
ExtendedBits FromMpfr(mpfr_ptr value) {
    const mpfr_exp_t exponent = mpfr_get_exp(value); // value = 0.1… × 2^exponent
    Number scaled(64);
    mpfr_mul_2si(scaled.get(), value, 64 - exponent, MPFR_RNDN);
    mpfr_abs(scaled.get(), scaled.get(), MPFR_RNDN);
    return Bits(mpfr_get_uj(scaled.get(), MPFR_RNDN), static_cast<int>(exponent) - 1,
                mpfr_signbit(value) != 0);
}

// |reference − approximation| in units of 2^exponent, within the stated bound.
void ExpectWithinBound(const d::Approximation& approximation, mpfr_ptr reference,
                       double& worstShare) {
    Number value;
    SetWide(value.get(), approximation.significand, approximation.exponent);
    if (approximation.negative) {
        mpfr_neg(value.get(), value.get(), MPFR_RNDN);
    }
    mpfr_sub(value.get(), value.get(), reference, MPFR_RNDN);
    mpfr_abs(value.get(), value.get(), MPFR_RNDN);
    mpfr_mul_2si(value.get(), value.get(), -approximation.exponent, MPFR_RNDN);
    Number bound;
    SetWide(bound.get(), approximation.error, 0);
    ASSERT_LE(mpfr_cmp(value.get(), bound.get()), 0)
        << "error " << mpfr_get_d(value.get(), MPFR_RNDN) << " units above the bound "
        << mpfr_get_d(bound.get(), MPFR_RNDN);
    worstShare = std::max(worstShare,
                          mpfr_get_d(value.get(), MPFR_RNDU) / mpfr_get_d(bound.get(), MPFR_RNDN));
}

// Significands of every kind: random, and the edges of the table intervals
// (the bits below the interval's index all ones or all zeros, give or take).
class Arguments {
public:
    explicit Arguments(std::uint64_t seed) : random_(seed) {}

    std::uint64_t Significand(int intervalBit) {
        const std::uint64_t top = (std::uint64_t{1} << 63) | random_();
        switch (random_() % 4) {
        case 0: { // the top of an interval
            const std::uint64_t below = (std::uint64_t{1} << intervalBit) - 1;
            return (top | below) - random_() % 3;
        }
        case 1: { // the bottom of one
            const std::uint64_t below = (std::uint64_t{1} << intervalBit) - 1;
            return (top & ~below) + random_() % 3;
        }
        default:
            return top;
        }
    }
    int Between(int low, int high) { return low + static_cast<int>(random_() % (high - low + 1)); }
    bool Coin() { return (random_() & 1) != 0; }

private:
    std::mt19937_64 random_;
};

// A value of magnitude 2^low to 2^high whose 64 multiple's integer part is a
// table index: below 2^-6 any, above it often at the edge of the interval.
ExtendedBits Reduced(Arguments& r, int low, int high) {
    const int exponent = r.Between(low, high);
    // The bit of the significand that weighs 1 in 64 × value.
    const int unitBit = std::min(63, 57 - exponent);
    return Bits(r.Significand(std::max(unitBit, 0)), exponent, r.Coin());
}

// A cross build's tests run under an emulator, and a sanitizer build's
// under its checks, tens of times slower, where these checks took most of
// the suite's time; there a tenth of the arguments look for the target
// processor's own faults, or for memory and undefined-behaviour faults, the
// results being checked with all of them in the plain native build.
#if defined(VELMORA_TESTS_SLOWED)
constexpr int kRandomArguments = 20'000;
#else
constexpr int kRandomArguments = 200'000;
#endif

TEST(PortableTranscendentalTables, HoldTheNearestFractions) {
    Number value, scaled;
    auto expectNearest = [&](const d::WideConstant& constant, int scale, const char* what, int i) {
        mpfr_mul_2si(scaled.get(), value.get(), scale, MPFR_RNDN);
        mpfr_rint(scaled.get(), scaled.get(), MPFR_RNDN);
        Number entry;
        SetWide(entry.get(), d::FromConstant(constant), 0);
        EXPECT_EQ(mpfr_cmp(scaled.get(), entry.get()), 0) << what << " entry " << i;
    };
    mpfr_const_log2(value.get(), MPFR_RNDN);
    expectNearest(d::kLn2Fixed, 128, "ln 2", 0);
    mpfr_ui_div(value.get(), 1, value.get(), MPFR_RNDN);
    mpfr_sub_ui(value.get(), value.get(), 1, MPFR_RNDN);
    expectNearest(d::kLog2eMinusOneFixed, 128, "log2 e − 1", 0);
    mpfr_const_pi(value.get(), MPFR_RNDN);
    mpfr_div_2ui(value.get(), value.get(), 1, MPFR_RNDN);
    expectNearest(d::kHalfPiFixed127, 127, "π/2", 0);
    for (int k = 0; k < 64; ++k) {
        mpfr_set_si_2exp(value.get(), k, -6, MPFR_RNDN);
        mpfr_exp2(value.get(), value.get(), MPFR_RNDN);
        mpfr_sub_ui(value.get(), value.get(), 1, MPFR_RNDN);
        expectNearest(d::kTwoToKOver64MinusOne[k], 128, "2^(k/64) − 1", k);
        mpfr_set_si_2exp(value.get(), -k, -6, MPFR_RNDN);
        mpfr_exp2(value.get(), value.get(), MPFR_RNDN);
        mpfr_ui_sub(value.get(), 1, value.get(), MPFR_RNDN);
        expectNearest(d::kOneMinusTwoToMinusKOver64[k], 128, "1 − 2^(−k/64)", k);
    }
    for (int i = 0; i < 128; ++i) {
        const long step = ((1L << 17) + 127 + i) / (128 + i);
        mpfr_set_ui(value.get(), 1024, MPFR_RNDN);
        mpfr_div_ui(value.get(), value.get(), static_cast<unsigned long>(step), MPFR_RNDN);
        mpfr_log2(value.get(), value.get(), MPFR_RNDN);
        expectNearest(d::kLog2OfReciprocalSteps[i], 128, "log2(1024 / step)", i);
    }
    for (int k = 0; k <= 64; ++k) {
        mpfr_set_si_2exp(value.get(), k, -6, MPFR_RNDN);
        mpfr_atan(value.get(), value.get(), MPFR_RNDN);
        expectNearest(d::kArcTangentOfKOver64[k], 128, "atan(k/64)", k);
    }
    for (int j = 0; j <= 50; ++j) {
        mpfr_set_si_2exp(value.get(), j, -6, MPFR_RNDN);
        mpfr_sin(value.get(), value.get(), MPFR_RNDN);
        expectNearest(d::kSineOfJOver64[j], 128, "sin(j/64)", j);
        mpfr_set_si_2exp(value.get(), j, -6, MPFR_RNDN);
        mpfr_cos(value.get(), value.get(), MPFR_RNDN);
        mpfr_ui_sub(value.get(), 1, value.get(), MPFR_RNDN);
        expectNearest(d::kOneMinusCosineOfJOver64[j], 128, "1 − cos(j/64)", j);
    }
}

TEST(PortableFixedPoint, MultipliesAndDividesRoundingDown) {
    std::mt19937_64 random(3);
    for (int i = 0; i < 100'000; ++i) {
        const Wide a = (Wide{random()} << 64) | random();
        const Wide b = (Wide{random()} << 64) | random();
        Number exact, rounded;
        SetWide(exact.get(), a, -128);
        Number factor;
        SetWide(factor.get(), b, -128);
        mpfr_mul(exact.get(), exact.get(), factor.get(), MPFR_RNDN);
        mpfr_mul_2si(exact.get(), exact.get(), 128, MPFR_RNDN);
        mpfr_floor(exact.get(), exact.get());
        SetWide(rounded.get(), d::MultiplyFractions(a, b), 0);
        ASSERT_EQ(mpfr_cmp(exact.get(), rounded.get()), 0);

        const Wide numerator = std::min(a, b) >> (random() % 100);
        const Wide denominator = std::max(a, b) | 1;
        if (numerator >= denominator) {
            continue;
        }
        SetWide(exact.get(), numerator, 128);
        SetWide(factor.get(), denominator, 0);
        mpfr_div(exact.get(), exact.get(), factor.get(), MPFR_RNDZ);
        mpfr_floor(exact.get(), exact.get());
        SetWide(rounded.get(), d::DivideToFraction(numerator, denominator), 0);
        ASSERT_EQ(mpfr_cmp(exact.get(), rounded.get()), 0);
    }
}

// Each approximation on its arguments: within its bound, and the step
// correctly rounded, as MPFR rounds it, with only inexact raised.
struct Case {
    const char* name;
    std::function<ExtendedBits(Arguments&)> first;
    std::function<ExtendedBits(Arguments&)> second; // fyl2x's y
    std::function<std::optional<d::Approximation>(const d::Unpacked&, const d::Unpacked&)>
        approximate;
    std::function<void(mpfr_ptr, mpfr_ptr, mpfr_ptr)> reference; // result, first, second
    std::function<p::Extended(p::Extended, p::Extended)> step;
};

void Check(const Case& c) {
    Arguments arguments(17);
    Number first, second, reference;
    double worstShare = 0;
    int settled = 0;
    for (int i = 0; i < kRandomArguments; ++i) {
        const ExtendedBits a = c.first(arguments);
        const ExtendedBits b = c.second ? c.second(arguments) : p::Extended(1.0f).bits();
        SetExtended(first.get(), a);
        SetExtended(second.get(), b);
        c.reference(reference.get(), first.get(), second.get());
        const auto approximation =
            c.approximate(d::Unpack(p::Extended(a)), d::Unpack(p::Extended(b)));
        if (approximation) {
            ExpectWithinBound(*approximation, reference.get(), worstShare);
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
            settled += d::RoundIfCertain(approximation).has_value();
        }
        p::Unit::ClearFlags();
        const ExtendedBits result = c.step(p::Extended(a), p::Extended(b)).bits();
        Number nearest(64);
        mpfr_set(nearest.get(), reference.get(), MPFR_RNDN);
        const ExtendedBits expected = FromMpfr(nearest.get());
        ASSERT_EQ(result.significand, expected.significand) << c.name << " case " << i;
        ASSERT_EQ(result.signAndExponent, expected.signAndExponent) << c.name << " case " << i;
        ASSERT_EQ(p::Unit::StatusWord() & 0x3F, p::kInexact) << c.name << " case " << i;
    }
    // The fast way should settle nearly everything it is given.
    EXPECT_GT(settled, kRandomArguments * 9 / 10) << c.name;
    std::printf("%s: %d of %d settled in fixed point; worst error %.4f of the bound\n", c.name,
                settled, kRandomArguments, worstShare);
}

TEST(PortableTranscendental, TwoToXMinusOneIsCorrectlyRounded) {
    Check({"f2xm1", [](Arguments& r) { return Reduced(r, -32, -1); }, nullptr,
           [](const d::Unpacked& x, const d::Unpacked&) { return d::ApproximateTwoToXMinusOne(x); },
           [](mpfr_ptr result, mpfr_ptr x, mpfr_ptr) { mpfr_exp2m1(result, x, MPFR_RNDN); },
           [](p::Extended x, p::Extended) { return p::TwoToXMinusOneValue(x); }});
}

TEST(PortableTranscendental, YLog2XIsCorrectlyRounded) {
    Check({"fyl2x",
           [](Arguments& r) {
               // Near 1 on both sides, and anywhere; not a power of two,
               // whose logarithm is exact.
               const int exponent = r.Coin() ? r.Between(-1, 0) : r.Between(-16000, 16000);
               return Bits(r.Significand(56) | 1, exponent);
           },
           [](Arguments& r) {
               return r.Coin() ? p::Ln2().bits()
                               : Bits(r.Significand(0), r.Between(-200, 200), r.Coin());
           },
           [](const d::Unpacked& x, const d::Unpacked& y) { return d::ApproximateYLog2X(x, y); },
           [](mpfr_ptr result, mpfr_ptr x, mpfr_ptr y) {
               mpfr_log2(result, x, MPFR_RNDN);
               mpfr_mul(result, result, y, MPFR_RNDN);
           },
           [](p::Extended x, p::Extended y) { return p::YLog2XValue(x, y); }});
}

TEST(PortableTranscendental, ArcTangentIsCorrectlyRounded) {
    Check({"fpatan",
           [](Arguments& r) {
               return r.Between(0, 99) == 0 ? Bits(1ULL << 63, 0) : Reduced(r, -32, 31);
           },
           nullptr,
           [](const d::Unpacked& y, const d::Unpacked&) { return d::ApproximateArcTangent(y); },
           [](mpfr_ptr result, mpfr_ptr y, mpfr_ptr) { mpfr_atan(result, y, MPFR_RNDN); },
           [](p::Extended y, p::Extended x) { return p::ArcTangentValue(y, x); }});
}

// sin x or cos x as the x87 takes them: x less the nearest multiple k of
// π₆₆/2 (exact at 320 bits), then the function of k mod 4 on the remainder.
void ReducedTrigonometric(mpfr_ptr result, mpfr_ptr x, bool cosine) {
    Number halfPi66, k, remainder;
    mpfr_set_uj_2exp(halfPi66.get(), 0x3243F6A8885A308D, -61, MPFR_RNDN);
    mpfr_set_uj_2exp(k.get(), 0x3, -65, MPFR_RNDN);
    mpfr_add(halfPi66.get(), halfPi66.get(), k.get(), MPFR_RNDN);
    mpfr_div(k.get(), x, halfPi66.get(), MPFR_RNDN);
    mpfr_rint(k.get(), k.get(), MPFR_RNDN);
    mpfr_mul(remainder.get(), k.get(), halfPi66.get(), MPFR_RNDN);
    mpfr_sub(remainder.get(), x, remainder.get(), MPFR_RNDN);
    const long quadrant = (mpfr_get_si(k.get(), MPFR_RNDN) + (cosine ? 1 : 0)) & 3;
    if (quadrant % 2 == 0) {
        mpfr_sin(result, remainder.get(), MPFR_RNDN);
    } else {
        mpfr_cos(result, remainder.get(), MPFR_RNDN);
    }
    if (quadrant >= 2) {
        mpfr_neg(result, result, MPFR_RNDN);
    }
}

// Angles as the program makes them from degrees, and any below 2^20.
ExtendedBits Angle(Arguments& r) {
    if (r.Coin()) {
        return Bits(r.Significand(0), r.Between(-32, 19), r.Coin());
    }
    const float degrees = static_cast<float>(r.Between(-3'600'000, 3'600'000)) / 1000.0f;
    const p::Extended pi = p::FromConstant({0xC90FDAA22168C235, -62});
    return ((pi * p::Extended(degrees)) / p::Extended(180.0f)).bits();
}

TEST(PortableTranscendental, SineIsCorrectlyRoundedAfterTheReduction) {
    Check({"fsin", Angle, nullptr,
           [](const d::Unpacked& x, const d::Unpacked&) {
               return d::ApproximateTrigonometric(x, false);
           },
           [](mpfr_ptr result, mpfr_ptr x, mpfr_ptr) { ReducedTrigonometric(result, x, false); },
           [](p::Extended x, p::Extended) {
               p::Extended result;
               EXPECT_TRUE(p::SineValue(x, result));
               return result;
           }});
}

TEST(PortableTranscendental, CosineIsCorrectlyRoundedAfterTheReduction) {
    Check({"fcos", Angle, nullptr,
           [](const d::Unpacked& x, const d::Unpacked&) {
               return d::ApproximateTrigonometric(x, true);
           },
           [](mpfr_ptr result, mpfr_ptr x, mpfr_ptr) { ReducedTrigonometric(result, x, true); },
           [](p::Extended x, p::Extended) {
               p::Extended result;
               EXPECT_TRUE(p::CosineValue(x, result));
               return result;
           }});
}

} // namespace
