// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

#include "solver/extended_values.h"
#include "solver/number_text/decimal_separator.h"
#include "solver/number_text/number_text.h"
#include "solver/numeric_model/solver_state.h"
#include "support/separator_scope.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

using namespace velmora;

namespace {

// Checks the texts FormatResult gives, first against a fixed table and then on random bit
// patterns. The table test switches the process-wide separator between the two expected columns,
// while the extended test converts the same doubles and reuses the point column. The random test
// has no expected texts: it bounds the length and the characters, then parses the text back under
// the same separator and compares the values.
struct FormatCase {
    double value;
    const char* point; // with "." as separator
    const char* comma; // with ","
};

// Texts carry at most 15 significant digits without trailing zeros: 0.1 + 0.2 is slightly above
// 0.3 and gives "0.3". Halves round away from zero, so 123456789012344.5 ends in 345. The rows
// around 1E15 and 0.0001 pin where the exponent form takes over, judged after rounding:
// 999999999999999.5 already gives "1E15".
const FormatCase kCases[] = {
    {36.86989764584402, "36.869897645844", "36,869897645844"},
    {5.0, "5", "5"},
    {4.999999999999999, "5", "5"},
    {0.5, "0.5", "0,5"},
    {1.0 / 3.0, "0.333333333333333", "0,333333333333333"},
    {2.0 / 3.0, "0.666666666666667", "0,666666666666667"},
    {0.1 + 0.2, "0.3", "0,3"},
    {-0.5, "-0.5", "-0,5"},
    {-0.0, "0", "0"},
    {0.0, "0", "0"},
    {999999999999999.0, "999999999999999", "999999999999999"},
    {999999999999999.5, "1E15", "1E15"},
    {1e15, "1E15", "1E15"},
    {123456789012344.5, "123456789012345", "123456789012345"},
    {-123456789012344.5, "-123456789012345", "-123456789012345"},
    {12345678901234567890.0, "1.23456789012346E19", "1,23456789012346E19"},
    {0.0001, "0.0001", "0,0001"},
    {0.00012345, "0.00012345", "0,00012345"},
    {0.00001, "1E-5", "1E-5"},
    {0.000015, "1.5E-5", "1,5E-5"},
    {1e100, "1E100", "1E100"},
    {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324", "4,94065645841247E-324"},
    {std::numeric_limits<double>::max(), "1.79769313486232E308", "1,79769313486232E308"},
    {100.0, "100", "100"},
    {120.5, "120.5", "120,5"},
    {HUGE_VAL, "INF", "INF"},
    {-HUGE_VAL, "-INF", "-INF"},
    {std::nan(""), "NAN", "NAN"},
};

} // namespace

TEST(FormatResult, TableWithBothSeparators) {
    InitFloatingPoint();
    const SeparatorScope restored;
    for (const FormatCase& c : kCases) {
        SetDecimalSeparator('.');
        EXPECT_EQ(FormatResult(c.value), c.point) << c.point;
        SetDecimalSeparator(',');
        EXPECT_EQ(FormatResult(c.value), c.comma) << c.comma;
    }
}

// The extended form reads the value's own fields: the same texts as the
// double form where the value is a double, and zero below the normal range.
TEST(FormatResult, ExtendedValues) {
    using test::ToExtended;
    InitFloatingPoint();
    const SeparatorScope point('.');
    for (const FormatCase& c : kCases) {
        EXPECT_EQ(FormatResult(ToExtended(c.value)), c.point) << c.point;
    }
    EXPECT_EQ(FormatResult(ToExtended(-0.000015L)), "-1.5E-5");
    EXPECT_EQ(FormatResult(ToExtended(1.0L / 3.0L)), "0.333333333333333");
    // The smallest normal value still prints its digits; half of it, two lines down, gives "0"
    // without its minus sign.
    EXPECT_EQ(FormatResult(ToExtended(0x1p-16382L)), "3.36210314311209E-4932");
    EXPECT_EQ(FormatResult(fpu::FromConstant({1, -16445})), "0"); // the least subnormal
    EXPECT_EQ(FormatResult(ToExtended(-0x1p-16383L)), "0");
    // A significand of 64 one bits at the top exponent, the largest finite extended value.
    EXPECT_EQ(FormatResult(ToExtended(0xFFFFFFFFFFFFFFFFp16320L)), "1.18973149535723E4932");
}

TEST(FormatResult, EveryDoubleGivesAShortTextThatReadsBackClose) {
    InitFloatingPoint();
    std::mt19937_64 random(7);
    for (char separator : {'.', ','}) {
        const SeparatorScope scope(separator);
        for (int n = 0; n < 50000; ++n) {
            // Any 64-bit pattern is a double, so subnormals, infinities and NaNs can turn up too.
            const double value = std::bit_cast<double>(random());
            const std::string text = FormatResult(value);
            // The longest exponent form, such as -1.23456789012346E-100, takes 22 characters.
            ASSERT_LE(text.size(), 23u) << text;
            ASSERT_EQ(
                text.find_first_not_of(std::string("0123456789-E") + separator +
                                       (std::isnan(value) || std::isinf(value) ? "INFA" : "")),
                std::string::npos)
                << text;
            // Zero, infinities and NaN have no meaningful ratio for the comparison below.
            if (!std::isfinite(value) || value == 0) {
                continue;
            }
            const long double back = test::ToLongDouble(ParseFieldNumber(text));
            // Rounding to 15 digits moves a value by at most 5e-15 of itself, the worst case being
            // a leading digit of 1, so the limit is twice that.
            ASSERT_LE(std::fabs(back / value - 1.0L), 1e-14L) << text << " from " << value;
        }
    }
}
