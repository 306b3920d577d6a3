// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Reading field texts: the accepted forms, the rejected ones with their
// message, the floating-point state left behind, and a literal step-by-step
// model of the digit loop to check the integer shortcut against.
#include "failure/failure.h"
#include "solver/extended_values.h"
#include "solver/number_text/number_text.h"
#include "solver/number_text/powers_of_ten.h"
#include "solver/numeric_model/solver_state.h"
#include "support/separator_scope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>

using namespace velmora;
using velmora::test::AsExtended;
using velmora::test::ToLongDouble;

namespace {

std::optional<long double> TryParse(std::string_view text) {
    try {
        return ToLongDouble(ParseFieldNumber(text));
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), FailureKind::Conversion);
        EXPECT_EQ(failure.message(),
                  "'" + std::string(text) + "' is not a valid floating point value");
        return std::nullopt;
    }
}

bool SameBits(long double a, long double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

// The conversion written out step by step in the model's extended steps,
// with no shortcut; the production code must give the same bits.
std::optional<long double> ReferenceParse(std::string_view t, char separator) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        negative = t[i++] == '-';
    const std::size_t start = i;
    Extended acc = fpu::FromUnsigned(0);
    auto digit = [&](std::size_t k) { return t[k] >= '0' && t[k] <= '9'; };
    while (i < t.size() && digit(i)) {
        acc = fpu::Multiply(fpu::unchecked, acc, 10.0f);
        acc = fpu::Add(fpu::unchecked, acc, static_cast<float>(t[i++] - '0'));
    }
    long long fraction = 0;
    if (i < t.size() && t[i] == separator) {
        ++i;
        while (i < t.size() && digit(i)) {
            acc = fpu::Multiply(fpu::unchecked, acc, 10.0f);
            acc = fpu::Add(fpu::unchecked, acc, static_cast<float>(t[i++] - '0'));
            ++fraction;
        }
    }
    if (i == start)
        return std::nullopt;
    int x = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool minus = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            minus = t[i++] == '-';
        while (i < t.size() && digit(i) && x < 500)
            x = x * 10 + (t[i++] - '0');
        if (minus)
            x = -x;
    }
    while (i < t.size() && t[i] == ' ')
        ++i;
    if (i != t.size() || fpu::IsInfinite(acc))
        return std::nullopt;
    const long long n = std::clamp<long long>(x - fraction, -5120, 5120);
    const Extended value = ScaleByPowerOfTen(acc, static_cast<int>(n));
    fpu::Unit::ClearFlags();
    if (fpu::IsInfinite(value))
        return std::nullopt;
    return ToLongDouble(negative ? -value : value);
}

} // namespace

class ParseFieldNumberTest : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override { InitFloatingPoint(); }

    // Writes the text with the separator under test in place of ','.
    std::string WithSeparator(std::string text) const {
        for (char& c : text) {
            if (c == ',')
                c = GetParam();
        }
        return text;
    }
};

TEST_P(ParseFieldNumberTest, AcceptedTexts) {
    SeparatorScope separator(GetParam());
    const std::pair<std::string, long double> cases[] = {
        {"3,5", 3.5L},
        {"  7 ", 7.0L},
        {"+2", 2.0L},
        {"-0", -0.0L},
        {",", 0.0L},
        {"-,", -0.0L},
        {"5,", 5.0L},
        {",5", 0.5L},
        {"2,5e-3", 0.0025L},
        {"12e-1", 1.2L},
        {"1e", 1.0L},
        {"1E+", 1.0L},
        {"1e-", 1.0L},
        {"1e00000000003", 1000.0L},
        {"1e-4999", 0.0L},
        {"0001,2500", 1.25L},
        {"18446744073709551615", 18446744073709551615.0L},
        {"-36,869897645844", -36.869897645844L},
    };
    for (const auto& [text, expected] : cases) {
        const auto parsed = TryParse(WithSeparator(text));
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_TRUE(SameBits(*parsed, AsExtended(expected))) << text << " gave " << *parsed;
    }
}

TEST_P(ParseFieldNumberTest, HugeExponentsStayFiniteUpToTheExtendedRange) {
    SeparatorScope separator(GetParam());
    const auto e500 = TryParse("1e0500");
    ASSERT_TRUE(e500.has_value());
    EXPECT_NEAR(static_cast<double>(*e500 / 1e500L), 1.0, 1e-15);
    const auto e4932 = TryParse("1e4932");
    ASSERT_TRUE(e4932.has_value());
    EXPECT_NEAR(static_cast<double>(*e4932 / 1e4932L), 1.0, 1e-15);
    EXPECT_FALSE(TryParse("1e4933").has_value());
    EXPECT_FALSE(TryParse(std::string(5000, '9')).has_value()); // the digits overflow
    // More fraction digits than the scale reaches, offset by the exponent.
    const auto longFraction = TryParse(WithSeparator("," + std::string(6000, '0') + "1e4999"));
    ASSERT_TRUE(longFraction.has_value());
    EXPECT_NEAR(static_cast<double>(*longFraction / 1e-1002L), 1.0, 1e-15);
    EXPECT_TRUE(SameBits(*TryParse(WithSeparator("-," + std::string(6000, '0') + "1")), -0.0L));
}

TEST_P(ParseFieldNumberTest, RejectedTextsQuoteTheWholeText) {
    SeparatorScope separator(GetParam());
    const std::string other = GetParam() == ',' ? "3.5" : "3,5";
    const std::string cases[] = {
        "",       "   ",       "+",    "-",     other,
        "1 000",  "- 5",       "5 e3", "1,5,0", "e5",
        "\t5",    "5\t",       "0x10", "INF",   "NAN",
        "1e5001", "5\xC2\xA0", "++5",  "5e3,",  std::string("5\0", 2),
        "١",
    };
    for (const std::string& raw : cases) {
        const std::string text = raw == other ? raw : WithSeparator(raw);
        EXPECT_FALSE(TryParse(text).has_value()) << text;
    }
}

// Only the x87 rounds its steps as the control word says; the portable
// model's always round to nearest at 64 bits, so there the caller's settings
// cannot change the bits, and only the control word's survival is checked.
#if defined(VELMORA_ARITHMETIC_X87)
constexpr bool kControlWordSteersSteps = true;
#else
constexpr bool kControlWordSteersSteps = false;
#endif

TEST_P(ParseFieldNumberTest, LeavesTheCallersControlWordAndNoFlag) {
    SeparatorScope separator(GetParam());
    // A caller running in single precision, rounding towards zero: every
    // step must still be taken with the conversion's own settings, also the
    // ones the compiler could move across the switch between the two.
    const std::string texts[] = {
        "2,5e-3",    "36,869897645844",      "0,1",
        "123456789", "12345678901234567891", "98765432109876543210987654321e-7"};
    for (const std::string& raw : texts) {
        const std::string text = WithSeparator(raw);
        const auto own = TryParse(text);
        fpu::Unit::SetControlWord(0x0C7F);
        const auto value = TryParse(text);
        EXPECT_EQ(fpu::Unit::ControlWord(), 0x0C7F) << text;
        fpu::Unit::Reset();
        ASSERT_TRUE(own.has_value() && value.has_value()) << text;
        if (kControlWordSteersSteps) {
            EXPECT_TRUE(SameBits(*value, *own)) << text;
        }
    }
    EXPECT_EQ(*TryParse(WithSeparator("2,5e-3")), AsExtended(0.0025L));

    EXPECT_FALSE(TryParse("1e4933").has_value()); // overflowed inside
    EXPECT_EQ(fpu::Unit::StatusWord() & fpu::kFaultFlags, 0);
    EXPECT_TRUE(TryParse("1e-4999").has_value()); // underflowed inside
    EXPECT_EQ(fpu::Unit::StatusWord() & fpu::kFaultFlags, 0);
    EXPECT_EQ(fpu::Unit::ControlWord(), fpu::kControlWord);
}

TEST_P(ParseFieldNumberTest, MatchesTheStepByStepModel) {
    SeparatorScope separator(GetParam());
    std::mt19937_64 random(20261212);
    const std::string alphabet = std::string("0123456789") + GetParam() + "eE+- ";
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int digits = static_cast<int>(random() % 40);
        for (int i = 0; i < digits; ++i) {
            // Mostly digits, now and then any character of a number.
            text += random() % 4 ? char('0' + random() % 10) : alphabet[random() % alphabet.size()];
        }
        const auto expected = ReferenceParse(text, GetParam());
        const auto actual = TryParse(text);
        ASSERT_EQ(actual.has_value(), expected.has_value()) << '"' << text << '"';
        if (expected) {
            ASSERT_TRUE(SameBits(*actual, *expected)) << '"' << text << '"';
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, ParseFieldNumberTest, ::testing::Values(',', '.'),
                         [](const auto& info) { return info.param == ',' ? "Comma" : "Point"; });
