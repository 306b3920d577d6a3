// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Number to field text: the leading decimal digits by the fixed steps of the
// arithmetic model, rounded to 15 digits and laid out plain or scientific.
// Integer arithmetic stands in for the steps wherever it gives the same
// digits.
#include "solver/number_text/decimal_separator.h"
#include "solver/number_text/number_text.h"
#include "solver/number_text/powers_of_ten.h"
#include "solver/numeric_model/bit_cast.h"
#include "solver/numeric_model/wide_integer.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace velmora {
inline namespace VELMORA_MODEL {

namespace {

constexpr std::uint64_t kTenTo15 = 1'000'000'000'000'000ULL;
constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000ULL;
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000ULL;

// 5^0..5^27: with 2^n they make the powers of ten that the table holds exactly.
constexpr std::array<std::uint64_t, 28> kPowersOfFive = [] {
    std::array<std::uint64_t, 28> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : powers) {
        entry = power;
        power *= 5;
    }
    return powers;
}();

// round(m × 2^p × 10^n) for 0 <= n <= 27, the fixed steps done in integers:
// 10^n is exact in the table, so the product m × 5^n × 2^(p+n) (exact below
// 2^128) is rounded to 64 significant bits, to nearest even, and that is
// rounded to an integer, to nearest even.
inline std::uint64_t ScaledToInteger(std::uint64_t significand, int power, int n) {
    Wide product = Wide{significand} * kPowersOfFive[static_cast<std::size_t>(n)];
    int exponent = power + n;
    const auto high = static_cast<std::uint64_t>(product >> 64);
    if (high != 0) {
        const int excess = 64 - std::countl_zero(high);
        product = ShiftRounding(product, excess);
        exponent += excess;
    }
    if (exponent >= 0) {
        return static_cast<std::uint64_t>(product << exponent);
    }
    return static_cast<std::uint64_t>(ShiftRounding(product, -exponent));
}

// A positive magnitude m × 2^p, with its binary exponent e.
struct Magnitude {
    Extended value;
    std::uint64_t significand;
    int power;
    int binaryExponent;
};

// The leading 18 digits of a magnitude, as an integer in [10^17, 10^18),
// with the decimal exponent that goes with them.
std::uint64_t LeadingDigits(const Magnitude& magnitude, int& exponent) {
    // floor(e × log10 2) + 1, with log10 2 taken as 19728 / 65536.
    exponent = ((magnitude.binaryExponent * 19728) >> 16) + 1;
    for (;;) {
        const int n = 18 - exponent;
        auto digits = n >= 0 && n <= 27 ? ScaledToInteger(magnitude.significand, magnitude.power, n)
                                        : fpu::IntegralToUnsigned(fpu::RoundToIntegerMasked(
                                              ScaleByPowerOfTen(magnitude.value, n)));
        if (digits >= kTenTo18) {
            constexpr Extended kTen = fpu::FromConstant({10, 0});
            const Extended tenth = fpu::FromUnsigned(digits) / kTen;
            digits = fpu::IntegralToUnsigned(fpu::RoundToIntegerMasked(tenth));
            ++exponent;
            return digits;
        }
        if (digits >= kTenTo17) {
            return digits;
        }
        --exponent;
    }
}

// The decimal form of a positive magnitude: 15 significant digits as an
// integer in [10^14, 10^15), and the decimal exponent of 0.d1d2...
struct DecimalDigits {
    std::uint64_t digits;
    int exponent;
};

DecimalDigits DigitsOfMagnitude(const Magnitude& magnitude) {
    int exponent = 0;
    const std::uint64_t digits18 = LeadingDigits(magnitude, exponent);
    // Round to 15 digits by the 16th digit alone: 5 or more rounds up.
    const std::uint64_t digits16 = digits18 / 100;
    std::uint64_t digits15 = digits16 / 10;
    if (digits16 - digits15 * 10 >= 5) {
        ++digits15;
        if (digits15 == kTenTo15) {
            digits15 /= 10;
            ++exponent;
        }
    }
    return {digits15, exponent};
}

// The eight decimal digits of a number below 10^8 as byte values 0..9, the
// leading digit in the lowest byte. The number is split into halves of four,
// quarters of two and single digits, each lane divided at once by a
// multiplication: v × 10486 >> 20 is v / 100 for v < 10^4, and v × 103 >> 10
// is v / 10 for v < 100; no lane spills into the bits kept of another.
[[gnu::always_inline]] inline std::uint64_t EightDigitValues(std::uint64_t number) {
    const std::uint64_t fours = (number / 10'000) | ((number % 10'000) << 32);
    const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000'007F'0000'007F;
    const std::uint64_t twos = hundreds | ((fours - hundreds * 100) << 16);
    const std::uint64_t tens = ((twos * 103) >> 10) & 0x000F'000F'000F'000F;
    return tens | ((twos - tens * 10) << 8);
}

// Stores the eight bytes of a word lowest byte first, whatever the byte
// order of the processor.
[[gnu::always_inline]] inline void StoreLowestFirst(char* text, std::uint64_t bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(text, &bytes, 8);
    } else {
        for (int i = 0; i < 8; ++i) {
            text[i] = static_cast<char>(bytes >> (8 * i));
        }
    }
}

// The 15 digits as 16 byte values in text order (a zero digit last), and how
// many of them are left when trailing zeros are dropped.
struct DigitValues {
    std::uint64_t leading;  // digits 1 to 8
    std::uint64_t trailing; // digits 9 to 15 and a zero
    int count;
};

[[gnu::always_inline]] inline DigitValues SplitDigits(std::uint64_t digits15) {
    const std::uint64_t sixteen = digits15 * 10;
    DigitValues values;
    values.leading = EightDigitValues(sixteen / 100'000'000);
    values.trailing = EightDigitValues(sixteen % 100'000'000);
    // The last nonzero digit is the highest nonzero byte; the first digit is
    // never zero.
    values.count = values.trailing != 0 ? 16 - std::countl_zero(values.trailing) / 8
                                        : 8 - std::countl_zero(values.leading) / 8;
    return values;
}

constexpr std::uint64_t kZeroCharacters = 0x3030'3030'3030'3030;

// Digits are copied sixteen bytes at a time from a zero-padded buffer and the
// length then advanced by the part that counts; the text buffer leaves room
// for the overshoot.
std::string Layout(const DecimalDigits& decimal, bool negative) {
    constexpr int kPrecision = 15;
    const DigitValues values = SplitDigits(decimal.digits);
    char digits[32] = {};
    StoreLowestFirst(digits, values.leading + kZeroCharacters);
    StoreLowestFirst(digits + 8, values.trailing + kZeroCharacters);
    const int count = values.count;
    const int exponent = decimal.exponent;

    char text[48];
    int length = 0;
    if (negative) {
        text[length++] = '-';
    }
    if (exponent > kPrecision || exponent < -3) {
        text[length++] = digits[0];
        if (count > 1) {
            text[length++] = DecimalSeparator();
            std::memcpy(text + length, digits + 1, 16);
            length += count - 1;
        }
        text[length++] = 'E';
        int power = exponent - 1;
        if (power < 0) {
            text[length++] = '-';
            power = -power;
        }
        char powerDigits[8];
        int powerLength = 0;
        do {
            powerDigits[powerLength++] = static_cast<char>('0' + power % 10);
            power /= 10;
        } while (power != 0);
        while (powerLength > 0) {
            text[length++] = powerDigits[--powerLength];
        }
    } else if (exponent >= 1) {
        // The digit buffer holds '0' up to the 16th place, which pads the
        // whole part when it is longer than the digits.
        std::memcpy(text + length, digits, 16);
        length += exponent;
        if (count > exponent) {
            text[length++] = DecimalSeparator();
            std::memcpy(text + length, digits + exponent, 16);
            length += count - exponent;
        }
    } else {
        text[length++] = '0';
        text[length++] = DecimalSeparator();
        std::memcpy(text + length, "000", 4);
        length += -exponent;
        std::memcpy(text + length, digits, 16);
        length += count;
    }
    return std::string(text, static_cast<std::size_t>(length));
}

std::string SpecialText(bool infinity, bool negative) {
    if (!infinity) {
        return "NAN";
    }
    return negative ? "-INF" : "INF";
}

} // namespace

std::string FormatResult(Extended value) {
    const ExtendedBits bits = fpu::Bits(value);
    if (bits.isInfinityOrNan()) {
        return SpecialText(bits.isInfinity(), bits.negative());
    }
    if (bits.biasedExponent() == 0) {
        return "0"; // zero, or too small to be a normal extended value
    }
    // A normal value: the significand, explicit leading bit included, times
    // 2^(biased exponent - 16383 - 63).
    const int binaryExponent = bits.biasedExponent() - kExponentBias;
    const Magnitude magnitude = {fpu::Magnitude(value), bits.significand, binaryExponent - 63,
                                 binaryExponent};
    return Layout(DigitsOfMagnitude(magnitude), bits.negative());
}

// A double widened to extended is classified from the double's own bits;
// every double above zero is a normal extended value.
std::string FormatResult(double value) {
    const auto bits = BitCast<std::uint64_t>(value);
    const bool negative = bits >> 63;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) {
        return SpecialText(fraction == 0, negative);
    }
    if (biased == 0 && fraction == 0) {
        return "0";
    }
    const Magnitude magnitude = {
        fpu::Magnitude(Extended(value)),
        biased != 0 ? fraction | (std::uint64_t{1} << 52) : fraction,
        biased != 0 ? biased - 1075 : -1074,
        biased != 0 ? biased - 1023 : -1075 + static_cast<int>(std::bit_width(fraction)),
    };
    return Layout(DigitsOfMagnitude(magnitude), negative);
}

} // namespace VELMORA_MODEL
} // namespace velmora
