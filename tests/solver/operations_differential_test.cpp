// The ten operations end to end on both models, on a million random cases
// through both separators: every failure must be the same, and every result
// text, except where a transcendental step of the x87 rounds the other way
// near a midpoint (its results are within one unit, not correctly rounded);
// such a text may differ by one unit in its last digit, and how often that
// happens is printed and held to at most 1 in 100,000 operations.
#include "model_runner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using velmora::test::RunResult;

// Texts a user types: small and large integers, decimals of up to 15
// digits, exponents, angles (multiples of 90° among them), zero, negatives,
// and now and then a value beyond the single range or no number at all.
class InputTexts {
public:
    explicit InputTexts(std::uint64_t seed) : random_(seed) {}

    std::string Next(char separator) {
        const std::uint64_t kind = random_() % 100;
        std::string text;
        if (kind < 25) {
            text = std::to_string(random_() % 1000);
        } else if (kind < 55) {
            text = Decimal(separator, 1 + random_() % 15);
        } else if (kind < 70) {
            text = std::to_string(90 * (random_() % 9)); // 0, 90, ..., 720
            if (random_() % 4 == 0) {
                text = std::to_string(90 * (random_() % 100000));
            }
        } else if (kind < 85) {
            text = Decimal(separator, 1 + random_() % 8) + "E" +
                   std::to_string(static_cast<int>(random_() % 80) - 40);
        } else if (kind < 93) {
            text = Decimal(separator, 1 + random_() % 6) + "E" +
                   std::to_string(static_cast<int>(random_() % 100) - 50);
        } else if (kind < 96) {
            text = "1E" + std::to_string(10 + random_() % 40);
        } else if (kind < 98) {
            text = "0";
        } else {
            text = random_() % 2 ? "" : "abc";
        }
        if (random_() % 10 == 0) {
            text = "-" + text;
        }
        return text;
    }

private:
    std::string Decimal(char separator, std::uint64_t digits) {
        std::string text = std::to_string(random_() % 100);
        text += separator;
        for (std::uint64_t i = 0; i < digits; ++i) {
            text += static_cast<char>('0' + random_() % 10);
        }
        return text;
    }

    std::mt19937_64 random_;
};

// A result text as a number and the value of one unit in its last digit.
struct ShownNumber {
    long double value;
    long double lastPlace;
};

bool Read(std::string text, char separator, ShownNumber& number) {
    for (char& c : text) {
        if (c == separator) {
            c = '.';
        }
    }
    char* end = nullptr;
    number.value = std::strtold(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(number.value)) {
        return false;
    }
    const std::size_t e = text.find('E');
    const std::string mantissa = text.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
    const std::size_t point = mantissa.find('.');
    const int fraction =
        point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    number.lastPlace = std::pow(10.0L, exponent - fraction);
    return true;
}

// Two texts of one result, one unit apart in the last digit of either.
bool OneUnitApart(const std::string& a, const std::string& b, char separator) {
    ShownNumber x{}, y{};
    if (!Read(a, separator, x) || !Read(b, separator, y)) {
        return false;
    }
    const long double unit = std::fmax(x.lastPlace, y.lastPlace);
    return std::fabs(x.value - y.value) <= unit * 1.000001L;
}

constexpr int kCases = 1'000'000;

TEST(OperationsOnBothModels, SameFailuresAndTextsUpToMidpoints) {
    InputTexts texts(20261213);
    std::mt19937_64 random(7);
    long differing = 0;
    long resultsWritten = 0;
    int reported = 0;
    for (int n = 0; n < kCases; ++n) {
        const char separator = n % 2 ? ',' : '.';
        const std::size_t operation = random() % 10;
        std::vector<std::string> inputs;
        for (int i = 0; i < 3; ++i) {
            inputs.push_back(texts.Next(separator));
        }
        const RunResult x87 = velmora::test::RunOnX87(operation, inputs, separator);
        const RunResult portable = velmora::test::RunOnPortable(operation, inputs, separator);
        auto describe = [&] {
            std::string text = "operation " + std::to_string(operation + 1) + " on";
            for (const std::string& input : inputs) {
                text += " \"" + input + "\"";
            }
            return text;
        };
        ASSERT_EQ(x87.failure, portable.failure) << describe();
        ASSERT_EQ(x87.writes.size(), portable.writes.size()) << describe();
        bool differs = false;
        for (std::size_t i = 0; i < x87.writes.size(); ++i) {
            ++resultsWritten;
            const auto& [field, text] = x87.writes[i];
            const auto& [otherField, otherText] = portable.writes[i];
            ASSERT_EQ(field, otherField) << describe();
            if (text != otherText) {
                ASSERT_TRUE(OneUnitApart(text, otherText, separator))
                    << describe() << ": x87 " << text << ", portable " << otherText;
                differs = true;
                if (++reported <= 20) {
                    std::printf("differs: %s: x87 %s, portable %s\n", describe().c_str(),
                                text.c_str(), otherText.c_str());
                }
            }
        }
        differing += differs;
    }
    std::printf("%d operations, %ld results: %ld operations with a text one unit apart "
                "(%.2f in 100,000)\n",
                kCases, resultsWritten, differing, 1e5 * double(differing) / kCases);
    EXPECT_LE(differing * 100'000, long{kCases}) << differing << " of " << kCases;
}

} // namespace
