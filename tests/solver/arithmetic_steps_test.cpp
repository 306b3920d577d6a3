// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The portable model against the x87 unit, step by step, on millions of
// random and edge operands: the basic steps must give the same bits and the
// same flags, the transcendental ones the same faults and a result within
// one unit in the last place (the x87's are not correctly rounded: near a
// rounding midpoint it may go the other way). How often those differ at all
// is printed.
#include "solver/numeric_model/portable/conversion.h"
#include "solver/numeric_model/portable/steps.h"
#include "solver/numeric_model/x87/conversion.h"
#include "solver/numeric_model/x87/steps.h"
#include "solver/processor_name.h"

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>

namespace {

namespace p = velmora::portable;
namespace x = velmora::x87;
using velmora::ExtendedBits;

// Every flag of the status word that a step sets: IE DE ZE OE UE PE.
constexpr std::uint16_t kAllFlags = 0x003F;

std::string Show(ExtendedBits bits) {
    char text[48];
    std::snprintf(text, sizeof text, "%04X:%016" PRIX64, bits.signAndExponent, bits.significand);
    return text;
}

// Operands the steps meet and the ones at their edges: every exponent,
// significands with few bits (exact results and ties), values next to 1,
// subnormals, zeros, infinities, NaNs.
class Operands {
public:
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    ExtendedBits Next() {
        const std::uint64_t kind = random_() % 100;
        const std::uint16_t sign = random_() & 1 ? 0x8000 : 0;
        if (kind < 2) {
            return {0, sign};
        }
        if (kind < 3) {
            return {std::uint64_t{1} << 63, static_cast<std::uint16_t>(sign | 0x7FFF)};
        }
        if (kind < 4) { // quiet or signalling NaN
            const std::uint64_t quiet = random_() & 1 ? std::uint64_t{1} << 62 : 0;
            return {(std::uint64_t{1} << 63) | quiet | (random_() >> 2) | 1,
                    static_cast<std::uint16_t>(sign | 0x7FFF)};
        }
        if (kind < 10) { // subnormal
            return {Significand() >> (1 + random_() % 63), sign};
        }
        int biased;
        if (kind < 40) { // anywhere
            biased = 1 + static_cast<int>(random_() % 0x7FFE);
        } else if (kind < 50) { // at the edges of the range
            biased = random_() & 1 ? 1 + static_cast<int>(random_() % 80)
                                   : 0x7FFE - static_cast<int>(random_() % 80);
        } else { // near 1
            biased = 16383 - 70 + static_cast<int>(random_() % 140);
        }
        return {Significand(), static_cast<std::uint16_t>(sign | biased)};
    }

    std::uint64_t Bits() { return random_(); }

    // A normal significand: random, or with only a few leading bits set, or
    // all ones.
    std::uint64_t Significand() {
        const std::uint64_t top = std::uint64_t{1} << 63;
        switch (random_() % 4) {
        case 0: {
            const int kept = 1 + static_cast<int>(random_() % 64);
            return top | ((random_() >> (64 - kept)) << (64 - kept));
        }
        case 1:
            return ~std::uint64_t{0} << (random_() % 64);
        default:
            return top | random_();
        }
    }

private:
    std::mt19937_64 random_;
};

struct Outcome {
    ExtendedBits bits;
    std::uint16_t flags;
};

template <class X87Step> Outcome OnX87(X87Step step) {
    x::Unit::ClearFlags();
    const long double r = step();
    const std::uint16_t flags = x::Unit::StatusAfter(r) & kAllFlags;
    x::Unit::ClearFlags();
    return {x::Bits(r), flags};
}

template <class PortableStep> Outcome OnPortable(PortableStep step) {
    p::Unit::ClearFlags();
    const p::Extended r = step();
    const std::uint16_t flags = p::Unit::StatusWord() & kAllFlags;
    p::Unit::ClearFlags();
    return {r.bits(), flags};
}

// A store's narrow value as its bits, in the significand of the outcome.
template <class Raw, class Store> Outcome StoredOnX87(Store store) {
    x::Unit::ClearFlags();
    const auto stored = store();
    const std::uint16_t flags = x::Unit::StatusAfter(stored) & kAllFlags;
    x::Unit::ClearFlags();
    return {{std::bit_cast<Raw>(stored), 0}, flags};
}

template <class Raw, class Store> Outcome StoredOnPortable(Store store) {
    p::Unit::ClearFlags();
    const auto stored = store();
    const std::uint16_t flags = p::Unit::StatusWord() & kAllFlags;
    p::Unit::ClearFlags();
    return {{std::bit_cast<Raw>(stored), 0}, flags};
}

using BinaryX87 = long double (*)(x::ModeTag<x::Mode::Unchecked>, long double, long double);
using BinaryPortable = p::Extended (*)(p::ModeTag<p::Mode::Unchecked>, p::Extended, p::Extended);

struct BinaryStep {
    const char* name;
    BinaryX87 x87;
    BinaryPortable portable;
};

constexpr int kOperandsPerStep = 1'000'000;

class ArithmeticSteps : public ::testing::Test {
protected:
    void SetUp() override {
        x::Unit::Reset();
        p::Unit::Reset();
    }
};

TEST_F(ArithmeticSteps, BasicStepsGiveTheSameBitsAndFlags) {
    const BinaryStep steps[] = {
        {"fadd", x::Add<x::Mode::Unchecked>, p::Add<p::Mode::Unchecked>},
        {"fsub", x::Subtract<x::Mode::Unchecked>, p::Subtract<p::Mode::Unchecked>},
        {"fmul", x::Multiply<x::Mode::Unchecked>, p::Multiply<p::Mode::Unchecked>},
        {"fdiv", x::Divide<x::Mode::Unchecked>, p::Divide<p::Mode::Unchecked>},
    };
    Operands operands(18);
    for (const BinaryStep& step : steps) {
        int mismatches = 0;
        for (int i = 0; i < kOperandsPerStep && mismatches < 10; ++i) {
            const ExtendedBits a = operands.Next();
            ExtendedBits b = operands.Next();
            if (i % 4 == 0) { // close to a, for cancellation and ties
                b.signAndExponent = static_cast<std::uint16_t>(
                    (b.signAndExponent & 0x8000) |
                    ((a.signAndExponent & 0x7FFF) - operands.Bits() % 66));
                if ((b.signAndExponent & 0x7FFF) == 0 || (a.signAndExponent & 0x7FFF) >= 0x7FFF) {
                    continue;
                }
            }
            const Outcome expected =
                OnX87([&] { return step.x87(x::unchecked, x::FromBits(a), x::FromBits(b)); });
            const Outcome actual = OnPortable(
                [&] { return step.portable(p::unchecked, p::Extended(a), p::Extended(b)); });
            if (expected.bits.significand != actual.bits.significand ||
                expected.bits.signAndExponent != actual.bits.signAndExponent ||
                expected.flags != actual.flags) {
                ++mismatches;
                ADD_FAILURE() << step.name << " " << Show(a) << " " << Show(b) << ": x87 "
                              << Show(expected.bits) << " flags " << expected.flags << ", portable "
                              << Show(actual.bits) << " flags " << actual.flags;
            }
        }
    }
}

TEST_F(ArithmeticSteps, UnaryStepsGiveTheSameBitsAndFlags) {
    Operands operands(19);
    int mismatches = 0;
    auto compare = [&](const char* name, ExtendedBits a, const Outcome& expected,
                       const Outcome& actual) {
        if ((expected.bits.significand != actual.bits.significand ||
             expected.bits.signAndExponent != actual.bits.signAndExponent ||
             expected.flags != actual.flags) &&
            ++mismatches <= 20) {
            ADD_FAILURE() << name << " " << Show(a) << ": x87 " << Show(expected.bits) << " flags "
                          << expected.flags << ", portable " << Show(actual.bits) << " flags "
                          << actual.flags;
        }
    };
    for (int i = 0; i < kOperandsPerStep; ++i) {
        ExtendedBits a = operands.Next();
        if (i % 2 == 0 && (a.signAndExponent & 0x7FFF) != 0x7FFF) {
            // Near the integers, where frndint has work to do.
            a.signAndExponent = static_cast<std::uint16_t>((a.signAndExponent & 0x8000) |
                                                           (16383 - 2 + operands.Bits() % 70));
        }
        compare("frndint", a,
                OnX87([&] { return x::RoundToInteger(x::unchecked, x::FromBits(a)); }),
                OnPortable([&] { return p::RoundToInteger(p::unchecked, p::Extended(a)); }));

        // fscale by an integer near the exponent range, or by anything.
        ExtendedBits n = operands.Next();
        if (i % 2 == 0) {
            const auto scale = static_cast<std::int64_t>(operands.Bits() % 70000) - 35000;
            n = p::FromSmallInteger(scale).bits();
        }
        compare("fscale", a, OnX87([&] {
                    return x::ScaleByPowerOfTwo(x::unchecked, x::FromBits(a), x::FromBits(n));
                }),
                OnPortable([&] {
                    return p::ScaleByPowerOfTwo(p::unchecked, p::Extended(a), p::Extended(n));
                }));

        // The stores, compared by the bits of the narrow value.
        compare("fst m32", a, StoredOnX87<std::uint32_t>([&] {
                    return x::StoreSingle(x::unchecked, x::FromBits(a));
                }),
                StoredOnPortable<std::uint32_t>(
                    [&] { return p::StoreSingle(p::unchecked, p::Extended(a)); }));
        compare("fst m64", a, StoredOnX87<std::uint64_t>([&] {
                    return x::StoreDouble(x::unchecked, x::FromBits(a));
                }),
                StoredOnPortable<std::uint64_t>(
                    [&] { return p::StoreDouble(p::unchecked, p::Extended(a)); }));
    }
    EXPECT_EQ(mismatches, 0);
}

// The order fucom finds between a (st(0)) and b (st(1)), and whether it
// raised invalid operation: C3 C2 C0 are 000 for greater, 001 for less, 100
// for equal and 111 for unordered.
struct Comparison {
    std::partial_ordering order;
    bool invalid;
};

Comparison FucomOnX87(long double a, long double b) {
    std::uint16_t status;
    asm volatile("fnclex\n\tfucom %%st(1)\n\tfnstsw %0" : "=a"(status) : "t"(a), "u"(b));
    x::Unit::ClearFlags();
    const bool c0 = status & 0x0100;
    const bool c2 = status & 0x0400;
    const bool c3 = status & 0x4000;
    const std::partial_ordering order = c2   ? std::partial_ordering::unordered
                                        : c3 ? std::partial_ordering::equivalent
                                        : c0 ? std::partial_ordering::less
                                             : std::partial_ordering::greater;
    return {order, (status & x::kInvalid) != 0};
}

Comparison CompareOnPortable(ExtendedBits a, ExtendedBits b) {
    p::Unit::ClearFlags();
    const std::partial_ordering order = p::Extended(a) <=> p::Extended(b);
    const bool invalid = (p::Unit::StatusWord() & p::kInvalid) != 0;
    p::Unit::ClearFlags();
    return {order, invalid};
}

const char* Name(std::partial_ordering order) {
    return order == 0 ? "equal" : order < 0 ? "less" : order > 0 ? "greater" : "unordered";
}

// Every kind of encoding against every other, the ones the x87 does not
// support among them: an operand whose integer bit contradicts its exponent
// is no number to the unit, so any comparison with it is unordered and
// raises invalid operation, as with a signalling NaN.
TEST_F(ArithmeticSteps, ComparisonsOrderAsFucomDoes) {
    constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    const std::pair<const char*, ExtendedBits> encodings[] = {
        {"+0", {0, 0}},
        {"-0", {0, 0x8000}},
        {"1", {kIntegerBit, 0x3FFF}},
        {"-1", {kIntegerBit, 0xBFFF}},
        {"1.5", {kIntegerBit | (kIntegerBit >> 1), 0x3FFF}},
        {"least normal", {kIntegerBit, 0x0001}},
        {"denormal", {1, 0x0000}},
        {"pseudo-denormal", {kIntegerBit, 0x0000}},
        {"+infinity", {kIntegerBit, 0x7FFF}},
        {"-infinity", {kIntegerBit, 0xFFFF}},
        {"quiet NaN", {kIntegerBit | (kIntegerBit >> 1), 0x7FFF}},
        {"signalling NaN", {kIntegerBit | 1, 0x7FFF}},
        {"pseudo-NaN", {kIntegerBit >> 1, 0x7FFF}},
        {"pseudo-infinity", {0, 0x7FFF}},
        {"unnormal", {kIntegerBit >> 1, 0x3FFF}},
        {"unnormal zero", {0, 0x3FFF}},
    };
    for (const auto& [aName, a] : encodings) {
        for (const auto& [bName, b] : encodings) {
            const Comparison expected = FucomOnX87(x::FromBits(a), x::FromBits(b));
            const Comparison actual = CompareOnPortable(a, b);
            EXPECT_EQ(Name(actual.order), Name(expected.order)) << aName << " against " << bName;
            EXPECT_EQ(actual.invalid, expected.invalid) << aName << " against " << bName;
        }
    }
    // The encodings the unit rejects equal nothing, themselves included.
    const p::Extended pseudoNan(ExtendedBits{kIntegerBit >> 1, 0x7FFF});
    const p::Extended unnormal(ExtendedBits{kIntegerBit >> 1, 0x3FFF});
    EXPECT_FALSE(pseudoNan == pseudoNan);
    EXPECT_FALSE(unnormal == p::Extended(0.5f));
    EXPECT_FALSE(unnormal < p::Extended(1.0f) || unnormal > p::Extended(0.0f));
    p::Unit::ClearFlags();
}

// The position of a value among all extended values, so that neighbours
// differ by one; NaNs and infinities aside.
__extension__ typedef __int128 Ordinal;
Ordinal OrdinalOf(ExtendedBits bits) {
    const int biased = bits.biasedExponent();
    const Ordinal magnitude =
        biased == 0 ? Ordinal{bits.significand} : (Ordinal{biased - 1} << 63) + bits.significand;
    return bits.negative() ? -magnitude : magnitude;
}

// Counts of one transcendental step over its operands.
struct Agreement {
    const char* name;
    long cases = 0;
    long identical = 0;
    long oneApart = 0;
    int failures = 0;

    void Add(ExtendedBits operand, ExtendedBits second, const Outcome& x87,
             const Outcome& portable) {
        ++cases;
        const std::uint16_t faults = 0x000D; // IE ZE OE
        const bool sameFaults = (x87.flags & faults) == (portable.flags & faults);
        const bool sameBits = x87.bits.significand == portable.bits.significand &&
                              x87.bits.signAndExponent == portable.bits.signAndExponent;
        bool close = sameBits;
        if (!sameBits && !x87.bits.isInfinityOrNan() && !portable.bits.isInfinityOrNan()) {
            const Ordinal apart = OrdinalOf(x87.bits) - OrdinalOf(portable.bits);
            close = apart == 1 || apart == -1;
        }
        identical += sameBits && sameFaults;
        oneApart += !sameBits && close && sameFaults;
        if ((!close || !sameFaults) && ++failures <= 10) {
            ADD_FAILURE() << name << " " << Show(operand) << " " << Show(second) << ": x87 "
                          << Show(x87.bits) << " flags " << x87.flags << ", portable "
                          << Show(portable.bits) << " flags " << portable.flags;
        }
    }

    ~Agreement() {
        std::printf("%s: %-8s %9ld cases: %9ld identical, %7ld one unit apart (%.4f %%)\n",
                    velmora::test::ProcessorName().c_str(), name, cases, identical, oneApart,
                    100.0 * double(oneApart) / double(cases));
    }
};

// An operand of magnitude 2^low to 2^high, of either sign.
ExtendedBits Within(Operands& operands, int low, int high, bool negativeToo = true) {
    const int exponent = low + static_cast<int>(operands.Bits() % (high - low + 1));
    const bool negative = negativeToo && (operands.Bits() & 1);
    return {operands.Significand(),
            static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent + 16383))};
}

constexpr int kTranscendentalOperands = 300'000;

TEST_F(ArithmeticSteps, TranscendentalStepsAgreeWithinOneUnit) {
    Operands operands(20);
    Agreement f2xm1{"f2xm1"}, fyl2x{"fyl2x"}, fpatan{"fpatan"}, fsin{"fsin"}, fcos{"fcos"};
    for (int i = 0; i < kTranscendentalOperands; ++i) {
        // f2xm1 where it is defined, |x| <= 1, down into the subnormals.
        const ExtendedBits f = i % 50 == 0 ? operands.Next() : Within(operands, -80, -1);
        if (std::abs(static_cast<double>(x::FromBits(f))) <= 1) {
            f2xm1.Add(f, {}, OnX87([&] { return x::TwoToXMinusOne(x::unchecked, x::FromBits(f)); }),
                      OnPortable([&] { return p::TwoToXMinusOne(p::unchecked, p::Extended(f)); }));
        }

        // ln x as the program takes it, and y × log2 x for any y; also
        // zero, negative and special operands.
        const ExtendedBits logOperand =
            i % 10 == 0 ? operands.Next()
                        : (i % 3 == 0 ? Within(operands, -2, 1, false) : operands.Next());
        fyl2x.Add(logOperand, {},
                  OnX87([&] { return x::NaturalLog(x::unchecked, x::FromBits(logOperand)); }),
                  OnPortable([&] { return p::NaturalLog(p::unchecked, p::Extended(logOperand)); }));

        // atan(y / x), mostly with x = 1 as the program takes it.
        const ExtendedBits y = i % 2 == 0 ? Within(operands, -70, 70) : operands.Next();
        const ExtendedBits xOperand = i % 4 == 0 ? operands.Next() : p::Extended(1.0f).bits();
        fpatan.Add(y, xOperand, OnX87([&] {
                       return x::ArcTangent(x::unchecked, x::FromBits(y), x::FromBits(xOperand));
                   }),
                   OnPortable([&] {
                       return p::ArcTangent(p::unchecked, p::Extended(y), p::Extended(xOperand));
                   }));

        // Angles: as the program makes them from degrees (multiples of 90°
        // among them), anywhere below 2^64, and anything.
        ExtendedBits angle;
        switch (i % 4) {
        case 0: {
            const auto degrees = static_cast<float>(
                i % 8 == 0 ? 90.0 * static_cast<double>(operands.Bits() % 2'000'000) - 9e7
                           : std::ldexp(static_cast<double>(operands.Bits() % (1 << 24)),
                                        static_cast<int>(operands.Bits() % 60) - 30));
            const long double pi = 0xC90FDAA22168C235p-62L;
            angle = x::Bits(x::Divide(x::checked, x::Multiply(x::checked, pi, degrees), 180.0f));
            break;
        }
        case 1:
            angle = Within(operands, -40, 64);
            break;
        default:
            angle = operands.Next();
        }
        fsin.Add(angle, {}, OnX87([&] { return x::Sine(x::unchecked, x::FromBits(angle)); }),
                 OnPortable([&] { return p::Sine(p::unchecked, p::Extended(angle)); }));
        fcos.Add(angle, {}, OnX87([&] { return x::Cosine(x::unchecked, x::FromBits(angle)); }),
                 OnPortable([&] { return p::Cosine(p::unchecked, p::Extended(angle)); }));
    }
}

TEST_F(ArithmeticSteps, ConstantsAreTheLoadedOnes) {
    EXPECT_EQ(x::Bits(x::Ln2()).significand, p::Ln2().bits().significand);
    EXPECT_EQ(x::Bits(x::Ln2()).signAndExponent, p::Ln2().bits().signAndExponent);
    EXPECT_EQ(x::Bits(x::Log2e()).significand, p::Log2e().bits().significand);
    EXPECT_EQ(x::Bits(x::Log2e()).signAndExponent, p::Log2e().bits().signAndExponent);
}

} // namespace
