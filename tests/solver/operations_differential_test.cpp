// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The ten operations end to end on both models, on a million random cases
// through both separators: every failure must be the same, and every result
// text, except where a transcendental step of the x87 rounds the other way
// near a midpoint (its results are within one unit, not correctly rounded);
// such a text may differ by one unit in its last digit. Which arguments the
// x87 rounds the other way differs between processor models, so how often
// that happens is printed with the processor's name, never held to a figure.
#include "solver/model_runner.h"
#include "solver/processor_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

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

// A result text as an integer count of units in its 15th significant digit
// and the decimal place of that digit: "714.35285398744" is 714352853987440
// units of 1E-12. Texts are read digit by digit, so that two texts one unit
// apart are told from two that are not without any rounding of our own.
struct ShownNumber {
    std::int64_t units;
    int place;
};

constexpr int kShownDigits = 15;

std::optional<ShownNumber> Read(const std::string& text, char separator) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    i += negative;
    std::string digits;
    int pointAt = -1;
    for (; i < text.size() && text[i] != 'E'; ++i) {
        if (text[i] == separator && pointAt < 0) {
            pointAt = static_cast<int>(digits.size());
        } else if (text[i] >= '0' && text[i] <= '9') {
            digits += text[i];
        } else {
            return std::nullopt; // "INF", "NAN", a stray character
        }
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    int exponent = 0;
    if (i < text.size()) {
        const std::string power = text.substr(i + 1);
        if (power.empty() || power.find_first_not_of("-0123456789") != std::string::npos) {
            return std::nullopt;
        }
        exponent = std::stoi(power);
    }
    if (pointAt < 0) {
        pointAt = static_cast<int>(digits.size());
    }
    // value = 0.<digits> * 10^(pointAt + exponent), leading zeros aside.
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return ShownNumber{0, 0};
    }
    const int magnitude = pointAt + exponent - static_cast<int>(first);
    std::string significant = digits.substr(first);
    if (significant.size() > kShownDigits) {
        return std::nullopt; // more digits than a result ever shows
    }
    significant.resize(kShownDigits, '0');
    const std::int64_t units = std::stoll(significant);
    return ShownNumber{negative ? -units : units, magnitude - kShownDigits};
}

// Two texts of one result exactly one unit apart in the last of the 15
// digits of the finer of the two (99.9999999999999 and 100 are).
bool OneUnitApart(const std::string& a, const std::string& b, char separator) {
    std::optional<ShownNumber> x = Read(a, separator);
    std::optional<ShownNumber> y = Read(b, separator);
    if (!x || !y) {
        return false;
    }
    if (x->units == 0) {
        x->place = y->place;
    }
    if (y->units == 0) {
        y->place = x->place;
    }
    if (x->place < y->place) {
        std::swap(x, y);
    }
    // x is the coarser: bring it to y's place, at most one place finer.
    if (x->place - y->place > 1) {
        return false;
    }
    const std::int64_t coarse = x->units * (x->place == y->place ? 1 : 10);
    return coarse - y->units == 1 || y->units - coarse == 1;
}

TEST(OneUnitApart, DecidedOnTheDigits) {
    struct Case {
        const char* a;
        const char* b;
        bool apart;
    };
    const Case cases[] = {
        {"94,2100016668214", "94,2100016668215", true},
        {"714,352853987439", "714,35285398744", true},
        {"99,9999999999999", "100", true},
        {"-99,9999999999999", "-100", true},
        {"1,23456789012345E-20", "1,23456789012346E-20", true},
        {"9,99999999999999E20", "1E21", true},
        {"1,2", "1,3", false},
        {"94,2100016668214", "94,2100016668216", false},
        {"99,9999999999998", "100", false},
        {"1", "-1", false},
        {"5", "5", false},
        {"INF", "1E4932", false},
        {"", "1", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OneUnitApart(c.a, c.b, ','), c.apart) << c.a << " and " << c.b;
        EXPECT_EQ(OneUnitApart(c.b, c.a, ','), c.apart) << c.b << " and " << c.a;
    }
}

// An operation and its inputs with either separator, so that a triangle
// drawn twice counts once.
std::string CaseKey(std::size_t operation, const std::vector<std::string>& inputs) {
    std::string key = std::to_string(operation);
    for (std::string input : inputs) {
        std::replace(input.begin(), input.end(), ',', '.');
        key += '|' + input;
    }
    return key;
}

constexpr int kCases = 1'000'000;

// Every failure and every write must be the same on both models; a text may
// differ only by one unit in its last digit, where the x87's transcendental
// step rounded the other way. How often is the processor's own figure: it
// is printed, not held to a bound.
TEST(OperationsOnBothModels, SameFailuresAndTextsUpToMidpoints) {
    InputTexts texts(20261213);
    std::mt19937_64 random(7);
    std::unordered_set<std::string> cases;
    std::set<std::string> differingCases;
    long differing = 0;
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
        const std::string key = CaseKey(operation, inputs);
        cases.insert(key);
        ASSERT_EQ(x87.failure, portable.failure) << describe();
        ASSERT_EQ(x87.writes.size(), portable.writes.size()) << describe();
        std::string differences;
        for (std::size_t i = 0; i < x87.writes.size(); ++i) {
            const auto& [field, text] = x87.writes[i];
            const auto& [otherField, otherText] = portable.writes[i];
            ASSERT_EQ(field, otherField) << describe();
            if (text != otherText) {
                ASSERT_TRUE(OneUnitApart(text, otherText, separator))
                    << describe() << ": x87 " << text << ", portable " << otherText;
                differences += ": x87 " + text + ", portable " + otherText;
            }
        }
        if (differences.empty()) {
            continue;
        }
        ++differing;
        if (differingCases.insert(key).second && ++reported <= 20) {
            std::printf("differs: %s%s\n", describe().c_str(), differences.c_str());
        }
    }
    std::printf("%s: %ld of %d operations gave a text one unit apart, from %zu of %zu "
                "distinct cases (%.2f in 100,000)\n",
                velmora::test::ProcessorName().c_str(), differing, kCases, differingCases.size(),
                cases.size(), 1e5 * double(differingCases.size()) / double(cases.size()));
}

} // namespace
