// Field text to number and number to field text. Every rounding step is the
// x87 unit's own in extended precision, round to nearest; the fast integer
// paths below are taken only where they give the same bits.
#include "number_text.h"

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
// the first 19 digits, and beyond them as long as it fits.
class DigitAccumulator {
public:
    void Add(std::string_view digits) {
        std::size_t i = 0;
        if (!extended_) {
            const std::size_t safe = digits.size() < safeDigits_ ? digits.size() : safeDigits_;
            for (; i + 8 <= safe; i += 8) {
                whole_ = whole_ * 100'000'000 + EightDigits(digits.data() + i);
            }
            for (; i < safe; ++i) {
                whole_ = whole_ * 10 + static_cast<unsigned>(digits[i] - '0');
            }
            safeDigits_ -= safe;
            for (; i < digits.size() && FitsOneMore(digits[i] - '0'); ++i) {
                whole_ = whole_ * 10 + static_cast<unsigned>(digits[i] - '0');
            }
            if (i == digits.size()) {
                return;
            }
            value_ = static_cast<long double>(whole_);
            extended_ = true;
        }
        // Single-precision operands hold 10 and the digits exactly and let
        // each step be one instruction on a memory operand.
        static constexpr float kDigitValues[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        constexpr float kTen = 10;
        for (; i < digits.size(); ++i) {
            value_ = value_ * kTen;
            value_ = value_ + kDigitValues[digits[i] - '0'];
        }
    }

    bool IsExtended() const { return extended_; }
    long double Value() const { return extended_ ? value_ : static_cast<long double>(whole_); }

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
    long double value_ = 0;
    bool extended_ = false;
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

// The leading 18 digits of a positive normal magnitude, as an integer in
// [10^17, 10^18), with the decimal exponent that goes with them.
std::uint64_t LeadingDigits(long double magnitude, int binaryExponent, int& exponent) {
    // floor(e × log10 2) + 1, with log10 2 taken as 19728 / 65536.
    exponent = ((binaryExponent * 19728) >> 16) + 1;
    for (;;) {
        const long double scaled = Scale(magnitude, 18 - exponent);
        auto digits = IntegralToUnsigned(RoundToIntegerMasked(scaled));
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

// Writes the 15 decimal digits of a number in [10^14, 10^15), two at a time
// from a table, in two independent halves.
void WriteFifteenDigits(std::uint64_t number, char* out) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    auto high = static_cast<std::uint32_t>(number / 100'000'000); // 7 digits
    auto low = static_cast<std::uint32_t>(number % 100'000'000);  // 8 digits
    for (int i = 13; i >= 7; i -= 2) {
        std::memcpy(out + i, kPairs + 2 * (low % 100), 2);
        low /= 100;
    }
    for (int i = 5; i >= 1; i -= 2) {
        std::memcpy(out + i, kPairs + 2 * (high % 100), 2);
        high /= 100;
    }
    out[0] = static_cast<char>('0' + high);
}

// The 15-digit decimal form of a positive normal magnitude |v| = m × 2^e.
DecimalDigits DigitsOfMagnitude(long double magnitude, int binaryExponent, bool negative) {
    DecimalDigits result;
    result.negative = negative;
    int exponent = 0;
    const std::uint64_t digits18 = LeadingDigits(magnitude, binaryExponent, exponent);
    // Round to 15 digits by the 16th digit alone: 5 or more rounds up.
    std::uint64_t digits15 = digits18 / 1000;
    if ((digits18 / 100) % 10 >= 5) {
        ++digits15;
        if (digits15 == kTenTo15) {
            digits15 /= 10;
            ++exponent;
        }
    }
    WriteFifteenDigits(digits15, result.digits.data());
    // Drop trailing zeros; the first digit is never zero.
    for (int last = 14; result.digits[last] == '0'; --last) {
        result.digits[last] = '\0';
    }
    result.exponent = static_cast<std::int16_t>(exponent);
    return result;
}

DecimalDigits SpecialDigits(std::int16_t exponent, bool negative) {
    DecimalDigits result;
    result.exponent = exponent;
    result.negative = negative;
    return result;
}

// The decimal form of a double widened to extended, classified from the
// double's own bits; every double above zero is a normal extended value.
DecimalDigits DoubleToDecimalDigits(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const bool negative = bits >> 63;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) {
        return fraction ? SpecialDigits(DecimalDigits::kNanExponent, false)
                        : SpecialDigits(DecimalDigits::kInfinityExponent, negative);
    }
    if (biased == 0 && fraction == 0) {
        return {};
    }
    const int binaryExponent =
        biased != 0 ? biased - 1023 : -1075 + static_cast<int>(std::bit_width(fraction));
    return DigitsOfMagnitude(std::fabs(static_cast<long double>(v)), binaryExponent, negative);
}

std::string Layout(const DecimalDigits& decimal);

} // namespace

long double ScaleByPowerOfTen(long double x, int n) {
    return Scale(x, n);
}

long double ParseFieldNumber(std::string_view text) {
    MaskedConversionScope masked;
    const char separator = DecimalSeparator();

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
    if (pos < text.size() && text[pos] == separator) {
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
    acc.Add(integerDigits);
    acc.Add(fractionDigits);
    long double value = acc.Value();
    if (acc.IsExtended() && std::isinf(value)) {
        RejectOverflow(text);
    }
    // Beyond ±5120 the scale saturates, so the shift is clamped there.
    const long long shift =
        static_cast<long long>(exponent) - static_cast<long long>(fractionDigits.size());
    value = Scale(value, static_cast<int>(std::clamp<long long>(shift, -kScaleLimit, kScaleLimit)));
    // Only a scale upwards can overflow.
    if (shift > 0 && std::isinf(value)) {
        RejectOverflow(text);
    }
    return negative ? -value : value;
}

DecimalDigits ToDecimalDigits(long double v) {
    struct ExtendedBits {
        std::uint64_t significand;
        std::uint16_t signAndExponent;
        std::uint16_t padding[3];
    };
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
    return DigitsOfMagnitude(std::fabs(v), biased - 16383, negative);
}

std::string FormatResult(long double value) {
    return Layout(ToDecimalDigits(value));
}

std::string FormatResult(double value) {
    return Layout(DoubleToDecimalDigits(value));
}

namespace {

std::string Layout(const DecimalDigits& decimal) {
    if (decimal.exponent == DecimalDigits::kInfinityExponent) {
        return decimal.negative ? "-INF" : "INF";
    }
    if (decimal.exponent == DecimalDigits::kNanExponent) {
        return "NAN";
    }
    const std::string_view digits(decimal.digits.data());
    if (digits.empty()) {
        return "0";
    }

    constexpr int kPrecision = 15;
    const char separator = DecimalSeparator();
    const int exponent = decimal.exponent;
    char text[32];
    std::size_t length = 0;
    auto put = [&](char c) { text[length++] = c; };
    auto putDigits = [&](std::string_view part) {
        for (char c : part) {
            put(c);
        }
    };

    if (decimal.negative) {
        put('-');
    }
    if (exponent > kPrecision || exponent < -3) {
        put(digits[0]);
        if (digits.size() > 1) {
            put(separator);
            putDigits(digits.substr(1));
        }
        put('E');
        const int power = exponent - 1;
        if (power < 0) {
            put('-');
        }
        char powerDigits[8];
        int count = 0;
        for (int p = std::abs(power); count == 0 || p != 0; p /= 10) {
            powerDigits[count++] = static_cast<char>('0' + p % 10);
        }
        while (count > 0) {
            put(powerDigits[--count]);
        }
    } else if (exponent >= 1) {
        const auto whole = static_cast<std::size_t>(exponent);
        for (std::size_t i = 0; i < whole; ++i) {
            put(i < digits.size() ? digits[i] : '0');
        }
        if (digits.size() > whole) {
            put(separator);
            putDigits(digits.substr(whole));
        }
    } else {
        put('0');
        put(separator);
        for (int i = 0; i < -exponent; ++i) {
            put('0');
        }
        putDigits(digits);
    }
    return std::string(text, length);
}

} // namespace

} // namespace velmora
