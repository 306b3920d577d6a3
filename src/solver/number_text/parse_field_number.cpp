// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Field text to number. Every rounding step is the arithmetic model's own in
// extended precision, round to nearest; the fast integer paths below are
// taken only where they give the same bits.
#include "solver/number_text/decimal_separator.h"
#include "solver/number_text/number_text.h"
#include "solver/number_text/powers_of_ten.h"

#include "failure/failure.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace velmora {
inline namespace VELMORA_MODEL {

namespace {

// 10^0..10^18, every power of ten below 2^63.
constexpr std::array<std::uint64_t, 19> kPowersOfTenInteger = [] {
    std::array<std::uint64_t, 19> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips the digits from `pos` on; returns the position after the last one.
std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
    }
    return pos;
}

// The digit loop acc = acc × 10 + digit over the integer and fraction digits,
// each step rounded to extended. While the accumulator stays below 2^64 every
// step is exact, so an integer gives the same value up to there: always for
// the first 19 digits, and beyond them as long as it fits. That part needs no
// floating point at all; the digits left over go to Extend.
class DigitAccumulator {
public:
    // Takes digits while the integer stays exact; returns how many it took.
    std::size_t AddExact(std::string_view digits) {
        const std::size_t safe = digits.size() < safeDigits_ ? digits.size() : safeDigits_;
        whole_ = Exact(whole_, digits.substr(0, safe));
        safeDigits_ -= safe;
        std::size_t i = safe;
        for (; i < digits.size() && FitsOneMore(digits[i] - '0'); ++i) {
            whole_ = whole_ * 10 + static_cast<unsigned>(digits[i] - '0');
        }
        return i;
    }

    std::uint64_t Whole() const { return whole_; }

    // The accumulator carried on over digits that keep it below 10^19.
    static std::uint64_t Exact(std::uint64_t whole, std::string_view digits) {
        std::size_t i = 0;
        for (; i + 8 <= digits.size(); i += 8) {
            whole = whole * 100'000'000 + EightDigits(digits.data() + i);
        }
        for (; i < digits.size(); ++i) {
            whole = whole * 10 + static_cast<unsigned>(digits[i] - '0');
        }
        return whole;
    }

    // The rest of the loop on an extended accumulator.
    static Extended Extend(Extended value, std::string_view digits) {
        // Single-precision operands hold 10 and the digits exactly and let
        // each step be one instruction on a memory operand.
        static constexpr float kDigitValues[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        constexpr float kTen = 10;
        // From 2^68 on an extended value is a multiple of 32, so adding a
        // digit (at most 9, under half of that) rounds back to the same value;
        // the product only grows, so once there the digits change nothing.
        constexpr Extended kDigitsVanish = fpu::FromConstant({1, 68});
        std::size_t i = 0;
        for (; i < digits.size(); ++i) {
            value = value * kTen;
            if (!(value < kDigitsVanish)) {
                ++i;
                break;
            }
            value = value + kDigitValues[digits[i] - '0'];
        }
        for (; i < digits.size(); ++i) {
            value = value * kTen;
        }
        return value;
    }

private:
    // The value of eight ASCII digits, combined in pairs, fours and eights
    // within one 64-bit word, whatever the byte order of the processor.
    static std::uint64_t EightDigits(const char* text) {
        std::uint64_t chunk = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&chunk, text, 8);
        } else {
            for (int i = 7; i >= 0; --i) {
                chunk = (chunk << 8) | static_cast<unsigned char>(text[i]);
            }
        }
        chunk -= 0x3030303030303030;
        chunk = chunk * 10 + (chunk >> 8);
        chunk = (((chunk & 0x000000FF000000FF) * 0x000F424000000064) +
                 (((chunk >> 16) & 0x000000FF000000FF) * 0x0000271000000001)) >>
                32;
        return chunk;
    }

    bool FitsOneMore(int digit) const {
        constexpr std::uint64_t kLastExact = (UINT64_MAX - 9) / 10;
        return whole_ <= kLastExact || (whole_ == kLastExact + 1 && digit <= 5);
    }

    std::uint64_t whole_ = 0;
    std::size_t safeDigits_ = 19; // 10^19 - 1 < 2^64
};

// whole × 10^shift when that is an integer below 2^63, loaded exactly by one
// conversion that no control word setting affects: the steps would give
// that same value, as a product of integers below 2^63 with an exact
// 10^1..10^18 is rounded to itself, and zero stays zero under any scale.
bool IsSmallInteger(std::uint64_t whole, long long shift, std::int64_t& integer) {
    constexpr std::uint64_t kTwoTo63 = std::uint64_t{1} << 63;
    std::uint64_t product = whole;
    bool fits = whole == 0 || (whole < kTwoTo63 && shift == 0);
    if (whole != 0 && whole < kTwoTo63 && shift > 0 && shift <= 18) {
        fits = !__builtin_mul_overflow(whole, kPowersOfTenInteger[shift], &product) &&
               product < kTwoTo63;
    }
    integer = static_cast<std::int64_t>(product);
    return fits;
}

// The exponent after "E": digits are read until the value reaches 500.
std::size_t ReadExponent(std::string_view text, std::size_t pos, int& exponent) {
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    int value = 0;
    while (pos < text.size() && IsDigit(text[pos]) && value < 500) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    exponent = negative ? -value : value;
    return pos;
}

std::size_t SkipSpaces(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    return pos;
}

[[noreturn]] void RejectText(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    fpu::Unit::Fail(Failure(FailureKind::Conversion, std::move(message)));
}

Extended Signed(Extended value, bool negative) {
    return negative ? -value : value;
}

// A positive number of decimal digits, whole × 10^shift with an exact whole,
// by the fixed steps: one conversion and the scale, in the masked state.
[[gnu::noinline]] Extended ScaledWhole(std::uint64_t whole, int shift) {
    using Scope = fpu::ConversionScope;
    Scope masked;
    const Extended value = fpu::FromUnsigned(Scope::Inside(whole));
    return Scope::Inside(ScaleByPowerOfTen(value, shift));
}

// Every form the quick path below leaves to it: more than 19 digits, exponents
// of more than three digits, and the texts that are no number.
[[gnu::noinline]] Extended ParseAnyText(std::string_view text) {
    std::size_t pos = SkipSpaces(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    const std::size_t integerStart = pos;
    pos = SkipDigits(text, pos);
    const std::string_view integerDigits = text.substr(integerStart, pos - integerStart);
    std::string_view fractionDigits;
    if (pos < text.size() && text[pos] == DecimalSeparator()) {
        const std::size_t fractionStart = ++pos;
        pos = SkipDigits(text, pos);
        fractionDigits = text.substr(fractionStart, pos - fractionStart);
    }
    if (pos == integerStart) {
        RejectText(text);
    }

    int exponent = 0;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        pos = ReadExponent(text, pos + 1, exponent);
    }
    if (SkipSpaces(text, pos) != text.size()) {
        RejectText(text);
    }

    DigitAccumulator acc;
    const std::size_t integerTaken = acc.AddExact(integerDigits);
    const std::size_t fractionTaken =
        integerTaken == integerDigits.size() ? acc.AddExact(fractionDigits) : 0;
    const bool exact =
        integerTaken == integerDigits.size() && fractionTaken == fractionDigits.size();
    // Beyond ±5120 the scale saturates, so the shift is clamped there.
    const long long shift =
        static_cast<long long>(exponent) - static_cast<long long>(fractionDigits.size());

    std::int64_t integer = 0;
    if (exact && IsSmallInteger(acc.Whole(), shift, integer)) {
        return Signed(fpu::FromSmallInteger(integer), negative);
    }

    using Scope = fpu::ConversionScope;
    Scope masked;
    Extended value = fpu::FromUnsigned(Scope::Inside(acc.Whole()));
    if (!exact) {
        value = DigitAccumulator::Extend(value, integerDigits.substr(integerTaken));
        value = DigitAccumulator::Extend(value, fractionDigits.substr(fractionTaken));
        if (fpu::IsInfinite(value)) {
            RejectText(text); // its overflow flag goes with the unit's reset
        }
    }
    value = ScaleByPowerOfTen(
        value, static_cast<int>(std::clamp<long long>(shift, -kScaleLimit, kScaleLimit)));
    // Only a scale upwards can overflow; its flag goes with the unit's reset.
    if (shift > 0 && fpu::IsInfinite(value)) {
        RejectText(text);
    }
    return Signed(Scope::Inside(value), negative);
}

} // namespace

// The usual texts, a sign, at most 19 digits around the separator and an
// exponent of at most three digits with nothing around them, are read in one
// pass here; anything else goes to ParseAnyText, which reads every form the
// same way. Such a number stays below 10^1018, so it cannot overflow.
Extended ParseFieldNumber(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end && *p == ' ') {
        ++p;
    }
    while (p != end && end[-1] == ' ') {
        --end;
    }
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    // A longer text has no need to be scanned twice.
    if (text.size() > 24) {
        return ParseAnyText(text);
    }
    // The digits are taken into the integer as they are found: up to 19 of
    // them it is exact (beyond, the text goes to ParseAnyText and the
    // wrapped-around value is not used).
    std::uint64_t whole = 0;
    const char* const integerStart = p;
    for (; p != end && IsDigit(*p); ++p) {
        whole = whole * 10 + static_cast<unsigned>(*p - '0');
    }
    const auto integerCount = static_cast<std::size_t>(p - integerStart);
    std::size_t fractionCount = 0;
    if (p != end && *p == DecimalSeparator()) {
        const char* const fractionStart = ++p;
        for (; p != end && IsDigit(*p); ++p) {
            whole = whole * 10 + static_cast<unsigned>(*p - '0');
        }
        fractionCount = static_cast<std::size_t>(p - fractionStart);
    }
    const std::size_t digitCount = integerCount + fractionCount;
    if (digitCount == 0 || digitCount > 19) {
        return ParseAnyText(text);
    }
    int exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        const char* const exponentStart = p;
        for (; p != end && IsDigit(*p) && p - exponentStart < 3; ++p) {
            exponent = exponent * 10 + (*p - '0');
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (p != end) {
        return ParseAnyText(text);
    }

    const int shift = exponent - static_cast<int>(fractionCount);
    std::int64_t integer = 0;
    const Extended value = IsSmallInteger(whole, shift, integer) ? fpu::FromSmallInteger(integer)
                                                                 : ScaledWhole(whole, shift);
    return Signed(value, negative);
}

} // namespace VELMORA_MODEL
} // namespace velmora
