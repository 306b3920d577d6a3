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

namespace velmora {

namespace {

constexpr int kScaleLimit = 5120;

// Conversion runs with every exception masked and leaves no flag behind;
// the caller's control word is put back, whatever the outcome.
class MaskedConversionScope {
public:
    MaskedConversionScope() : saved_(x87::ControlWord()) {
        if (saved_ != x87::kControlWord) {
            x87::SetControlWord(x87::kControlWord);
        }
    }
    ~MaskedConversionScope() {
        x87::ClearFlags();
        if (saved_ != x87::kControlWord) {
            x87::SetControlWord(saved_);
        }
    }
    MaskedConversionScope(const MaskedConversionScope&) = delete;
    MaskedConversionScope& operator=(const MaskedConversionScope&) = delete;

private:
    std::uint16_t saved_;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digit loop acc = acc × 10 + digit, each step rounded to extended. Below
// 2^64 every step is exact, so an integer holds the same value until then.
class DigitAccumulator {
public:
    void Add(int digit) {
        if (!extended_) {
            constexpr std::uint64_t kLastExact = (UINT64_MAX - 9) / 10;
            if (whole_ <= kLastExact || (whole_ == kLastExact + 1 && digit <= 5)) {
                whole_ = whole_ * 10 + static_cast<std::uint64_t>(digit);
                return;
            }
            value_ = static_cast<long double>(whole_);
            extended_ = true;
        }
        value_ = value_ * 10.0L;
        value_ = value_ + static_cast<long double>(digit);
    }

    long double Value() const { return extended_ ? value_ : static_cast<long double>(whole_); }

private:
    std::uint64_t whole_ = 0;
    long double value_ = 0;
    bool extended_ = false;
};

// Reads the digits from `pos` on; returns the position after the last one.
std::size_t ReadDigits(std::string_view text, std::size_t pos, DigitAccumulator& acc) {
    while (pos < text.size() && IsDigit(text[pos])) {
        acc.Add(text[pos] - '0');
        ++pos;
    }
    return pos;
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
    throw Failure(FailureKind::Conversion, std::move(message));
}

long double RoundToIntegerMasked(long double x) {
    long double r;
    asm("frndint" : "=t"(r) : "0"(x));
    return r;
}

int BinaryExponent(long double magnitude) {
    struct Extended {
        std::uint64_t significand;
        std::uint16_t signAndExponent;
        std::uint16_t padding[3];
    };
    const auto bits = std::bit_cast<Extended>(magnitude);
    return static_cast<int>(bits.signAndExponent & 0x7FFF) - 16383;
}

constexpr std::uint64_t kTenTo15 = 1'000'000'000'000'000ULL;
constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000ULL;
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000ULL;

// The leading 18 digits of a positive normal magnitude, as an integer in
// [10^17, 10^18), with the decimal exponent that goes with them.
std::uint64_t LeadingDigits(long double magnitude, int& exponent) {
    // floor(e × log10 2) + 1, with log10 2 taken as 19728 / 65536.
    exponent = ((BinaryExponent(magnitude) * 19728) >> 16) + 1;
    for (;;) {
        const long double scaled = ScaleByPowerOfTen(magnitude, 18 - exponent);
        auto digits = static_cast<std::uint64_t>(RoundToIntegerMasked(scaled));
        if (digits >= kTenTo18) {
            const long double tenth = static_cast<long double>(digits) / 10.0L;
            digits = static_cast<std::uint64_t>(RoundToIntegerMasked(tenth));
            ++exponent;
            return digits;
        }
        if (digits >= kTenTo17) {
            return digits;
        }
        --exponent;
    }
}

} // namespace

long double ScaleByPowerOfTen(long double x, int n) {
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

long double ParseFieldNumber(std::string_view text) {
    MaskedConversionScope masked;
    const char separator = DecimalSeparator();

    std::size_t pos = SkipSpaces(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    DigitAccumulator acc;
    const std::size_t numberStart = pos;
    pos = ReadDigits(text, pos, acc);
    std::size_t fractionDigits = 0;
    if (pos < text.size() && text[pos] == separator) {
        const std::size_t fractionStart = ++pos;
        pos = ReadDigits(text, pos, acc);
        fractionDigits = pos - fractionStart;
    }
    if (pos == numberStart) {
        RejectText(text);
    }

    int exponent = 0;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        pos = ReadExponent(text, pos + 1, exponent);
    }
    if (SkipSpaces(text, pos) != text.size()) {
        RejectText(text);
    }

    long double value = acc.Value();
    if (std::isinf(value)) {
        RejectText(text);
    }
    // Beyond ±5120 the scale saturates, so the shift is clamped there.
    const long long shift =
        static_cast<long long>(exponent) - static_cast<long long>(fractionDigits);
    value = ScaleByPowerOfTen(
        value, static_cast<int>(std::clamp<long long>(shift, -kScaleLimit, kScaleLimit)));
    if (std::isinf(value)) {
        RejectText(text);
    }
    return negative ? -value : value;
}

DecimalDigits ToDecimalDigits(long double v) {
    DecimalDigits result;
    if (std::isnan(v)) {
        result.exponent = DecimalDigits::kNanExponent;
        return result;
    }
    if (std::isinf(v)) {
        result.exponent = DecimalDigits::kInfinityExponent;
        result.negative = std::signbit(v);
        return result;
    }
    const long double magnitude = std::fabs(v);
    if (!std::isnormal(magnitude)) {
        return result; // zero, or too small to be a normal extended value
    }
    result.negative = std::signbit(v);

    int exponent = 0;
    const std::uint64_t digits18 = LeadingDigits(magnitude, exponent);
    // Round to 15 digits by the 16th digit alone: 5 or more rounds up.
    std::uint64_t digits15 = digits18 / 1000;
    if ((digits18 / 100) % 10 >= 5) {
        ++digits15;
        if (digits15 == kTenTo15) {
            digits15 /= 10;
            ++exponent;
        }
    }
    while (digits15 % 10 == 0) {
        digits15 /= 10;
    }
    char reversed[16];
    int count = 0;
    for (; digits15 != 0; digits15 /= 10) {
        reversed[count++] = static_cast<char>('0' + digits15 % 10);
    }
    for (int i = 0; i < count; ++i) {
        result.digits[i] = reversed[count - 1 - i];
    }
    result.exponent = static_cast<std::int16_t>(exponent);
    return result;
}

std::string FormatResult(long double value) {
    const DecimalDigits decimal = ToDecimalDigits(value);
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

} // namespace velmora
