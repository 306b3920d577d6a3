// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Properties shared by the fuzz targets. A violated property prints what
// was expected and traps, so libFuzzer keeps the input as a crash.
#pragma once

#include "failure/failure.h"
#include "solver/number_text/number_text.h"
#include "solver/numeric_model/x87/steps.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace velmora::fuzz {

[[noreturn]] inline void Violated(std::string_view property, std::string_view detail) {
    std::fprintf(stderr, "\n*** property violated: %.*s\n*** %.*s\n", int(property.size()),
                 property.data(), int(detail.size()), detail.data());
    __builtin_trap();
}

inline void Require(bool holds, std::string_view property, std::string_view detail) {
    if (!holds) {
        Violated(property, detail);
    }
}

// The text between quotes with every byte visible, for the reports above.
inline std::string Quoted(std::string_view text) {
    std::string shown = "\"";
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            shown += escape;
        }
    }
    return shown + "\"";
}

inline std::string ExtendedToString(long double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg", value);
    return buffer;
}

// Every conversion and operation must hand the unit back as the program
// runs it: its control word, and no fault left pending for the next step.
inline void CheckUnitState(std::string_view after) {
    const std::uint16_t control = x87::Unit::ControlWord();
    const std::uint16_t status = x87::Unit::StatusWord();
    char detail[96];
    std::snprintf(detail, sizeof detail, "control word 0x%04X, status word 0x%04X", control,
                  status);
    Require(control == x87::kControlWord, std::string("control word changed by ") += after, detail);
    Require((status & x87::kFaultFlags) == 0, std::string("fault flag left pending by ") += after,
            detail);
}

inline std::string ConversionMessage(std::string_view text) {
    std::string message = "'";
    message += text;
    message += "' is not a valid floating point value";
    return message;
}

// What a result text says about its number, once its form has been checked.
struct ResultText {
    enum class Kind { Number, Infinity, NegativeInfinity, NotANumber } kind = Kind::Number;
    bool zero = false;
    // The significant digits as a 15-digit integer (1 → 10^14), so that one
    // unit of it is one unit in the last place the text can show.
    long double lastPlaceDivisor = 0;
};

namespace detail {

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline std::size_t DigitRun(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
    }
    return pos;
}

} // namespace detail

// The form of a result field text: at most 23 characters; "INF", "-INF",
// "NAN", or an optional "-", digits, a fraction after the separator that
// never ends in "0" and is never empty, and an "E" exponent with no "+"
// and no leading zero; plain between 0.0001 and 10^15, scientific outside,
// at most 15 significant digits, zero only as "0".
inline ResultText CheckResultText(std::string_view text, char separator) {
    using detail::DigitRun;
    const std::string shown = Quoted(text);
    Require(text.size() <= 23, "result text longer than 23 characters", shown);
    ResultText result;
    if (text == "INF" || text == "-INF" || text == "NAN") {
        result.kind = text == "INF"    ? ResultText::Kind::Infinity
                      : text == "-INF" ? ResultText::Kind::NegativeInfinity
                                       : ResultText::Kind::NotANumber;
        return result;
    }
    std::size_t pos = 0;
    if (pos < text.size() && text[pos] == '-') {
        ++pos;
    }
    const std::size_t integerStart = pos;
    pos = DigitRun(text, pos);
    const std::string_view integer = text.substr(integerStart, pos - integerStart);
    Require(!integer.empty(), "result text without an integer digit", shown);
    std::string_view fraction;
    if (pos < text.size() && text[pos] == separator) {
        const std::size_t fractionStart = ++pos;
        pos = DigitRun(text, pos);
        fraction = text.substr(fractionStart, pos - fractionStart);
        Require(!fraction.empty(), "separator without digits after it", shown);
        Require(fraction.back() != '0', "trailing zero in a fraction", shown);
    }
    const bool scientific = pos < text.size() && text[pos] == 'E';
    int exponent = 0;
    if (scientific) {
        ++pos;
        const bool negative = pos < text.size() && text[pos] == '-';
        pos += negative ? 1 : 0;
        const std::size_t exponentStart = pos;
        pos = DigitRun(text, pos);
        const std::string_view digits = text.substr(exponentStart, pos - exponentStart);
        Require(!digits.empty() && digits.size() <= 4 && digits[0] != '0',
                "exponent without digits, with a leading zero or too long", shown);
        exponent = std::stoi(std::string(digits)) * (negative ? -1 : 1);
        Require(exponent >= 15 || exponent <= -5, "scientific form for a plain magnitude", shown);
        Require(integer.size() == 1 && integer[0] != '0',
                "scientific form without one leading non-zero digit", shown);
    }
    Require(pos == text.size(), "character outside the allowed set, or out of place", shown);

    // Significant digits: leading zeros do not count, nor trailing zeros of
    // an integer (they only fill up its places).
    std::string significant(integer);
    significant += fraction;
    significant.erase(0, significant.find_first_not_of('0'));
    if (significant.empty()) {
        Require(text == "0", "zero written other than as \"0\"", shown);
        result.zero = true;
        return result;
    }
    if (!scientific) {
        Require(integer.size() == 1 || integer[0] != '0', "leading zero in the integer part",
                shown);
        Require(integer.size() <= 15, "plain form for a magnitude of 10^15 or more", shown);
        if (integer == "0") {
            const std::size_t zeros = fraction.find_first_not_of('0');
            Require(zeros <= 3, "plain form for a magnitude below 0.0001", shown);
        }
    }
    significant.erase(significant.find_last_not_of('0') + 1);
    Require(significant.size() <= 15, "more than 15 significant digits", shown);
    long double divisor = std::stoull(significant);
    for (std::size_t i = significant.size(); i < 15; ++i) {
        divisor *= 10;
    }
    result.lastPlaceDivisor = divisor;
    return result;
}

// A finite value's text must read back as the value rounded to 15 digits:
// within half a unit in the last place shown (plus the rounding of the 18
// digits the formatting starts from), and so within 1e-14 of the value.
inline void CheckReadsBack(std::string_view text, const ResultText& form, long double value) {
    const std::string shown = Quoted(text) + " for " + ExtendedToString(value);
    long double read = 0;
    x87::Unit::ClearFlags(); // the comparisons of the checks may have raised one
    try {
        read = ParseFieldNumber(text);
    } catch (const Failure& failure) {
        Violated("result text does not read back", shown + ": " + failure.message());
    }
    CheckUnitState("ParseFieldNumber");
    if (form.zero) {
        return;
    }
    const long double error = read > value ? read - value : value - read;
    const long double magnitude = value < 0 ? -value : value;
    Require((read < 0) == (value < 0), "result text reads back with the other sign", shown);
    Require(error <= 1e-14L * magnitude, "result text reads back off by more than 1e-14", shown);
    Require(error * form.lastPlaceDivisor <= 0.5011L * (read < 0 ? -read : read),
            "result text not rounded to nearest in its last place", shown);
}

} // namespace velmora::fuzz
