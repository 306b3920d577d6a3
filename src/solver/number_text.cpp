// Field text to number and number to field text. Every rounding step is the
// x87 unit's own in extended precision, round to nearest; the fast integer
// paths below are taken only where they give the same bits.
#include "number_text.h"
#include "decimal_separator.h"
#include "powers_of_ten.h"

#include "failure.h"
#include "x87.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace velmora {

namespace {

constexpr int kScaleLimit = 5120;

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

// Conversion runs with every exception masked and gives the caller back its
// control word, whatever the outcome. The only fault it can raise is an
// overflow, which RejectOverflow clears.
class MaskedConversionScope {
public:
    MaskedConversionScope() : saved_(x87::ControlWord()) {
        if (saved_ != x87::kControlWord) {
            x87::SetControlWord(x87::kControlWord);
        }
    }
    ~MaskedConversionScope() {
        if (saved_ != x87::kControlWord) {
            x87::SetControlWord(saved_);
        }
    }
    MaskedConversionScope(const MaskedConversionScope&) = delete;
    MaskedConversionScope& operator=(const MaskedConversionScope&) = delete;

    // Floating point steps have no dependency on the control word that the
    // compiler sees, so it may move them across the switches; passing their
    // operands and results through an empty asm statement keeps them inside.
    static std::uint64_t Inside(std::uint64_t operand) {
        asm volatile("" : "+r"(operand));
        return operand;
    }
    static long double Inside(long double result) {
        asm volatile("" : "+t"(result));
        return result;
    }

private:
    std::uint16_t saved_;
};

// x × 10^n by at most three table factors, each product or quotient rounded.
inline long double Scale(long double x, int n) {
    if (n == 0) {
        return x;
    }
    const int a = std::abs(n);
    if (a >= kScaleLimit) {
        return n < 0 ? 0.0L : HUGE_VALL;
    }
    const bool up = n > 0;
    auto apply = [up](long double value, long double factor) {
        return up ? value * factor : value / factor;
    };
    x = apply(x, kPowersOfTenSmall[a % 32]);
    if (a >= 32 && (a / 32) % 16 != 0) {
        x = apply(x, kPowersOfTenMedium[(a / 32) % 16 - 1]);
    }
    if (a >= 512) {
        x = apply(x, kPowersOfTenLarge[a / 512 - 1]);
    }
    return x;
}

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
    static long double Extend(long double value, std::string_view digits) {
        // Single-precision operands hold 10 and the digits exactly and let
        // each step be one instruction on a memory operand.
        static constexpr float kDigitValues[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        constexpr float kTen = 10;
        // From 2^68 on an extended value is a multiple of 32, so adding a
        // digit (at most 9, under half of that) rounds back to the same value;
        // the product only grows, so once there the digits change nothing.
        constexpr long double kDigitsVanish = 0x1p68L;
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
    // within one 64-bit word.
    static std::uint64_t EightDigits(const char* text) {
        std::uint64_t chunk;
        std::memcpy(&chunk, text, 8);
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
    throw Failure(FailureKind::Conversion, std::move(message));
}

// A result beyond the extended range raised the overflow flag on its way.
[[noreturn]] void RejectOverflow(std::string_view text) {
    x87::ClearFlags();
    RejectText(text);
}

long double RoundToIntegerMasked(long double x) {
    long double r;
    asm("frndint" : "=t"(r) : "0"(x));
    return r;
}

// An integral value in [0, 2^64) as an integer. fistp converts signed
// values only, so the upper half is shifted down by 2^63 first (exactly).
std::uint64_t IntegralToUnsigned(long double integral) {
    constexpr long double kTwoTo63 = 0x1p63L;
    std::int64_t low;
    if (integral < kTwoTo63) {
        asm("fistpll %0" : "=m"(low) : "t"(integral) : "st");
        return static_cast<std::uint64_t>(low);
    }
    const long double reduced = integral - kTwoTo63;
    asm("fistpll %0" : "=m"(low) : "t"(reduced) : "st");
    return static_cast<std::uint64_t>(low) + (std::uint64_t{1} << 63);
}

constexpr std::uint64_t kTenTo15 = 1'000'000'000'000'000ULL;
constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000ULL;
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000ULL;

__extension__ typedef unsigned __int128 UnsignedWide;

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

// value / 2^shift, shift > 0, rounded to the nearest integer, ties to even.
inline UnsignedWide ShiftRoundingToEven(UnsignedWide value, int shift) {
    if (shift >= 128) {
        return 0; // the values here are below 2^127, so this is under a half
    }
    const UnsignedWide kept = value >> shift;
    const UnsignedWide dropped = value - (kept << shift);
    const UnsignedWide half = UnsignedWide{1} << (shift - 1);
    return kept + (dropped > half || (dropped == half && (kept & 1) != 0) ? 1 : 0);
}

// round(m × 2^p × 10^n) for 0 <= n <= 27, the fixed steps done in integers:
// 10^n is exact in the table, so fmul gives the product m × 5^n × 2^(p+n)
// (exact below 2^128) rounded to 64 significant bits, to nearest even, and
// frndint rounds that to an integer, to nearest even.
inline std::uint64_t ScaledToInteger(std::uint64_t significand, int power, int n) {
    UnsignedWide product = UnsignedWide{significand} * kPowersOfFive[static_cast<std::size_t>(n)];
    int exponent = power + n;
    const auto high = static_cast<std::uint64_t>(product >> 64);
    if (high != 0) {
        const int excess = 64 - std::countl_zero(high);
        product = ShiftRoundingToEven(product, excess);
        exponent += excess;
    }
    if (exponent >= 0) {
        return static_cast<std::uint64_t>(product << exponent);
    }
    return static_cast<std::uint64_t>(ShiftRoundingToEven(product, -exponent));
}

// A positive normal magnitude m × 2^p, with its binary exponent e.
struct Magnitude {
    long double value;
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
        auto digits = n >= 0 && n <= 27
                          ? ScaledToInteger(magnitude.significand, magnitude.power, n)
                          : IntegralToUnsigned(RoundToIntegerMasked(Scale(magnitude.value, n)));
        if (digits >= kTenTo18) {
            const long double tenth = static_cast<long double>(digits) / 10.0L;
            digits = IntegralToUnsigned(RoundToIntegerMasked(tenth));
            ++exponent;
            return digits;
        }
        if (digits >= kTenTo17) {
            return digits;
        }
        --exponent;
    }
}

// 15 significant digits, an integer in [10^14, 10^15), and the decimal
// exponent of 0.d1d2...
struct RoundedDigits {
    std::uint64_t digits;
    int exponent;
};

// The 15-digit form of a positive normal magnitude.
RoundedDigits DigitsOfMagnitude(const Magnitude& magnitude) {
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
// leading digit in the lowest byte (the first in memory). The number is split
// into halves of four, quarters of two and single digits, each lane divided at
// once by a multiplication: v × 10486 >> 20 is v / 100 for v < 10^4, and
// v × 103 >> 10 is v / 10 for v < 100; no lane spills into the bits kept of another.
[[gnu::always_inline]] inline std::uint64_t EightDigitValues(std::uint64_t number) {
    const std::uint64_t fours = (number / 10'000) | ((number % 10'000) << 32);
    const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000'007F'0000'007F;
    const std::uint64_t twos = hundreds | ((fours - hundreds * 100) << 16);
    const std::uint64_t tens = ((twos * 103) >> 10) & 0x000F'000F'000F'000F;
    return tens | ((twos - tens * 10) << 8);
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

std::string Layout(const RoundedDigits& rounded, bool negative);

} // namespace

long double ScaleByPowerOfTen(long double x, int n) {
    return Scale(x, n);
}

namespace {

// A positive number of decimal digits, whole × 10^shift with an exact whole,
// by the fixed steps: one conversion and the scale, in the masked state.
[[gnu::noinline]] long double ScaledWhole(std::uint64_t whole, int shift) {
    MaskedConversionScope masked;
    const auto value = static_cast<long double>(MaskedConversionScope::Inside(whole));
    return MaskedConversionScope::Inside(Scale(value, shift));
}

// Every form the quick path below leaves to it: more than 19 digits, exponents
// of more than three digits, and the texts that are no number.
[[gnu::noinline]] long double ParseAnyText(std::string_view text) {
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

    // An integer result below 2^63 is loaded exactly by one fild, which no
    // control word setting affects: the steps would give that same value,
    // as a product of integers below 2^63 with an exact 10^1..10^18 is
    // rounded to itself, and zero stays zero under any scale.
    if (exact) {
        constexpr std::uint64_t kTwoTo63 = std::uint64_t{1} << 63;
        std::uint64_t whole = acc.Whole();
        bool fits = whole < kTwoTo63 && shift == 0;
        if (whole == 0) {
            fits = true;
        } else if (whole < kTwoTo63 && shift > 0 && shift <= 18) {
            fits = !__builtin_mul_overflow(whole, kPowersOfTenInteger[shift], &whole) &&
                   whole < kTwoTo63;
        }
        if (fits) {
            const auto value = static_cast<long double>(static_cast<std::int64_t>(whole));
            return negative ? -value : value;
        }
    }

    MaskedConversionScope masked;
    long double value = static_cast<long double>(MaskedConversionScope::Inside(acc.Whole()));
    if (!exact) {
        value = DigitAccumulator::Extend(value, integerDigits.substr(integerTaken));
        value = DigitAccumulator::Extend(value, fractionDigits.substr(fractionTaken));
        if (std::isinf(value)) {
            RejectOverflow(text);
        }
    }
    value = Scale(value, static_cast<int>(std::clamp<long long>(shift, -kScaleLimit, kScaleLimit)));
    // Only a scale upwards can overflow.
    if (shift > 0 && std::isinf(value)) {
        RejectOverflow(text);
    }
    value = MaskedConversionScope::Inside(value);
    return negative ? -value : value;
}

} // namespace

// The usual texts, a sign, at most 19 digits around the separator and an
// exponent of at most three digits with nothing around them, are read in one
// pass here; anything else goes to ParseAnyText, which reads every form the
// same way. Such a number stays below 10^1018, so it cannot overflow.
long double ParseFieldNumber(std::string_view text) {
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
    const char* const integerStart = p;
    while (p != end && IsDigit(*p)) {
        ++p;
    }
    const std::string_view integerDigits(integerStart, static_cast<std::size_t>(p - integerStart));
    std::string_view fractionDigits;
    if (p != end && *p == DecimalSeparator()) {
        const char* const fractionStart = ++p;
        while (p != end && IsDigit(*p)) {
            ++p;
        }
        fractionDigits =
            std::string_view(fractionStart, static_cast<std::size_t>(p - fractionStart));
    }
    const std::size_t digitCount = integerDigits.size() + fractionDigits.size();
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

    // Up to 19 digits the integer is the exact accumulator.
    const std::uint64_t whole =
        DigitAccumulator::Exact(DigitAccumulator::Exact(0, integerDigits), fractionDigits);
    const int shift = exponent - static_cast<int>(fractionDigits.size());
    // An integer result below 2^63 is loaded exactly by one fild, which no
    // control word setting affects: the steps would give that same value,
    // as a product of integers below 2^63 with an exact 10^1..10^18 is
    // rounded to itself, and zero stays zero under any scale.
    constexpr std::uint64_t kTwoTo63 = std::uint64_t{1} << 63;
    std::uint64_t product = whole;
    bool exact = whole == 0 || (whole < kTwoTo63 && shift == 0);
    if (whole != 0 && whole < kTwoTo63 && shift > 0 && shift <= 18) {
        exact = !__builtin_mul_overflow(whole, kPowersOfTenInteger[shift], &product) &&
                product < kTwoTo63;
    }
    const long double value = exact ? static_cast<long double>(static_cast<std::int64_t>(product))
                                    : ScaledWhole(whole, shift);
    return negative ? -value : value;
}

namespace {

struct ExtendedBits {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::uint16_t padding[3];
};

// A normal extended value's magnitude: the significand, explicit leading bit
// included, times 2^(biased exponent - 16383 - 63).
Magnitude ExtendedMagnitude(long double v, const ExtendedBits& bits) {
    const int binaryExponent = (bits.signAndExponent & 0x7FFF) - 16383;
    return {std::fabs(v), bits.significand, binaryExponent - 63, binaryExponent};
}

DecimalDigits SpecialDigits(std::int16_t exponent, bool negative) {
    DecimalDigits result;
    result.exponent = exponent;
    result.negative = negative;
    return result;
}

std::string SpecialText(bool infinity, bool negative) {
    if (!infinity) {
        return "NAN";
    }
    return negative ? "-INF" : "INF";
}

} // namespace

DecimalDigits ToDecimalDigits(long double v) {
    const auto bits = std::bit_cast<ExtendedBits>(v);
    const bool negative = bits.signAndExponent >> 15;
    const int biased = bits.signAndExponent & 0x7FFF;
    if (biased == 0x7FFF) {
        return (bits.significand << 1) != 0
                   ? SpecialDigits(DecimalDigits::kNanExponent, false)
                   : SpecialDigits(DecimalDigits::kInfinityExponent, negative);
    }
    if (biased == 0) {
        return {}; // zero, or too small to be a normal extended value
    }
    const RoundedDigits rounded = DigitsOfMagnitude(ExtendedMagnitude(v, bits));
    const DigitValues values = SplitDigits(rounded.digits);
    // Characters for the digits kept, NULs after them.
    const std::uint64_t leadingMask =
        values.count >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * values.count)) - 1;
    const std::uint64_t trailingMask =
        values.count <= 8 ? 0 : (std::uint64_t{1} << (8 * (values.count - 8))) - 1;
    const std::uint64_t leading = values.leading + (kZeroCharacters & leadingMask);
    const std::uint64_t trailing = values.trailing + (kZeroCharacters & trailingMask);
    DecimalDigits result;
    result.negative = negative;
    result.exponent = static_cast<std::int16_t>(rounded.exponent);
    std::memcpy(result.digits.data(), &leading, 8);
    std::memcpy(result.digits.data() + 8, &trailing, 8);
    return result;
}

std::string FormatResult(long double value) {
    const auto bits = std::bit_cast<ExtendedBits>(value);
    const bool negative = bits.signAndExponent >> 15;
    const int biased = bits.signAndExponent & 0x7FFF;
    if (biased == 0x7FFF) {
        return SpecialText((bits.significand << 1) == 0, negative);
    }
    if (biased == 0) {
        return "0"; // zero, or too small to be a normal extended value
    }
    return Layout(DigitsOfMagnitude(ExtendedMagnitude(value, bits)), negative);
}

// A double widened to extended is classified from the double's own bits;
// every double above zero is a normal extended value.
std::string FormatResult(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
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
        std::fabs(static_cast<long double>(value)),
        biased != 0 ? fraction | (std::uint64_t{1} << 52) : fraction,
        biased != 0 ? biased - 1075 : -1074,
        biased != 0 ? biased - 1023 : -1075 + static_cast<int>(std::bit_width(fraction)),
    };
    return Layout(DigitsOfMagnitude(magnitude), negative);
}

namespace {

// Digits are copied sixteen bytes at a time from a zero-padded buffer and the
// length then advanced by the part that counts; the text buffer leaves room
// for the overshoot.
std::string Layout(const RoundedDigits& rounded, bool negative) {
    constexpr int kPrecision = 15;
    const DigitValues values = SplitDigits(rounded.digits);
    char digits[32] = {};
    const std::uint64_t leading = values.leading + kZeroCharacters;
    const std::uint64_t trailing = values.trailing + kZeroCharacters;
    std::memcpy(digits, &leading, 8);
    std::memcpy(digits + 8, &trailing, 8);
    const int count = values.count;
    const int exponent = rounded.exponent;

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

} // namespace

} // namespace velmora
