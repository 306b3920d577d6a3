// Conversion between field texts and numbers, with the user's decimal
// separator. Both directions follow fixed rounding steps in extended
// precision so that every text is reproducible to the last digit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// x × 10^n for x >= 0, by at most three table factors.
long double ScaleByPowerOfTen(long double x, int n);

// The field text as an extended value; throws the conversion Failure, whose
// message quotes the whole text, when it is no number.
long double ParseFieldNumber(std::string_view text);

// The decimal form of a value: 0.d1d2... × 10^exponent.
struct DecimalDigits {
    static constexpr std::int16_t kInfinityExponent = 32767;
    static constexpr std::int16_t kNanExponent = -32768;

    std::int16_t exponent = 0;
    bool negative = false;
    std::array<char, 19> digits{}; // at most 18 digits and a NUL
};

// Decimal digits of v rounded to 15 significant digits.
DecimalDigits ToDecimalDigits(long double v);

// The text of a result field: at most 15 significant digits, plain or
// scientific, at most 23 characters.
std::string FormatResult(long double value);

// The same text for a double widened to extended, which is what the results
// are; it reads the double's bits directly instead of the extended ones.
std::string FormatResult(double value);

} // namespace velmora
