// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// ParseFieldNumber on any bytes, with "." or "," as the separator. Besides
// surviving, every text must either be rejected with the conversion message
// quoting it whole, or give a finite value with the text's sign; whether it
// is rejected, and the value, must agree with a plain reading of the number
// form (checked against the C library's strtold); and the unit must come
// back with its control word and no fault pending.
//
// Input: one byte whose bit 0 picks "," instead of ".", then the text.
#include "failure/failure.h"
#include "fuzz_checks.h"
#include "fuzz_entry.h"
#include "solver/number_text/decimal_separator.h"
#include "solver/number_text/number_text.h"
#include "solver/numeric_model/arithmetic.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using namespace velmora;
using namespace velmora::fuzz;

namespace {

// The number form, read independently of the code under test: spaces,
// sign, digits, separator, digits, an "E" exponent whose reading stops at
// 500, spaces, and nothing else.
struct NumberForm {
    bool negative = false;
    std::string digits;          // integer and fraction digits, leading zeros dropped
    long long fractionCount = 0; // digits after the separator, zeros included
    long long exponent = 0;
};

std::optional<NumberForm> ReadForm(std::string_view text, char separator) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    NumberForm form;
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos) {
        return std::nullopt;
    }
    if (text[pos] == '+' || text[pos] == '-') {
        form.negative = text[pos++] == '-';
    }
    bool consumed = false;
    while (pos < text.size() && digit(text[pos])) {
        form.digits += text[pos++];
        consumed = true;
    }
    if (pos < text.size() && text[pos] == separator) {
        consumed = true;
        ++pos;
        while (pos < text.size() && digit(text[pos])) {
            form.digits += text[pos++];
            ++form.fractionCount;
        }
    }
    if (!consumed) {
        return std::nullopt;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negative = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negative = text[pos++] == '-';
        }
        while (pos < text.size() && digit(text[pos]) && form.exponent < 500) {
            form.exponent = form.exponent * 10 + (text[pos++] - '0');
        }
        form.exponent = negative ? -form.exponent : form.exponent;
    }
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    if (pos != text.size()) {
        return std::nullopt;
    }
    form.digits.erase(0, form.digits.find_first_not_of('0'));
    return form;
}

enum class Range { Fits, Overflows, Unsure };

// Whether the digit accumulator or the scaled value goes beyond the extended
// range (about 1.19e4932), decided only where it is clear by a decade.
Range RangeOf(const NumberForm& form) {
    if (form.digits.empty()) {
        return Range::Fits;
    }
    const long long accumulatorDecade = static_cast<long long>(form.digits.size()) - 1;
    const long long shift = form.exponent - form.fractionCount;
    const long long valueDecade = accumulatorDecade + (shift > 0 ? shift : 0);
    if (accumulatorDecade >= 4933 || valueDecade >= 4933) {
        return Range::Overflows;
    }
    if (valueDecade <= 4931) {
        return Range::Fits;
    }
    return Range::Unsure;
}

// The value as the C library reads it, correctly rounded; a scale of 10^-5120
// or less gives zero, as the conversion defines it.
long double ReferenceValue(const NumberForm& form) {
    if (form.digits.empty() || form.exponent - form.fractionCount <= -5120) {
        return form.negative ? -0.0L : 0.0L;
    }
    const std::string plain = std::string(form.negative ? "-" : "") + form.digits + "e" +
                              std::to_string(form.exponent - form.fractionCount);
    return std::strtold(plain.c_str(), nullptr);
}

struct Outcome {
    std::optional<long double> value;
    std::string failure; // message, when rejected
};

Outcome Parse(std::string_view text) {
    Outcome outcome;
    x87::Unit::ClearFlags();
    try {
        outcome.value = ParseFieldNumber(text);
    } catch (const Failure& failure) {
        Require(failure.kind() == FailureKind::Conversion, "rejection of another kind",
                Quoted(text) + ": " + failure.message());
        outcome.failure = failure.message();
    }
    CheckUnitState("ParseFieldNumber");
    return outcome;
}

void CheckAgainstForm(std::string_view text, char separator, const Outcome& outcome) {
    const std::optional<NumberForm> form = ReadForm(text, separator);
    const std::string shown = Quoted(text) + " with separator '" + separator + "'";
    if (!form) {
        Require(!outcome.value, "text outside the number form accepted",
                shown + " read as " + ExtendedToString(outcome.value.value_or(0)));
        return;
    }
    const Range range = RangeOf(*form);
    if (!outcome.value) {
        Require(range != Range::Fits, "number within the extended range rejected", shown);
        return;
    }
    Require(range != Range::Overflows, "number beyond the extended range accepted",
            shown + " read as " + ExtendedToString(*outcome.value));
    const long double value = *outcome.value;
    const long double reference = ReferenceValue(*form);
    const std::string values =
        shown + " read as " + ExtendedToString(value) + ", expected " + ExtendedToString(reference);
    Require(std::signbit(value) == form->negative, "value with the wrong sign", values);
    if (std::isinf(reference)) {
        return; // within a decade of the top: only finiteness is certain
    }
    // Each digit step and each of the three scale factors rounds once; a
    // subnormal result may lose a few units of the smallest subnormal.
    const long double tolerance = 1e-13L * std::fabs(reference) + 0x1p-16440L;
    Require(std::fabs(value - reference) <= tolerance, "value off the number written", values);
}

} // namespace

void velmora::fuzz::FuzzOne(std::uint8_t mode, std::string_view text) {
    const char separator = UseSeparator(mode & 1);
    const Outcome outcome = Parse(text);
    if (outcome.value) {
        Require(std::isfinite(*outcome.value), "infinite or NaN value accepted",
                Quoted(text) + " read as " + ExtendedToString(*outcome.value));
    } else {
        Require(outcome.failure == ConversionMessage(text),
                "rejection message does not quote the whole text",
                Quoted(text) + " gave " + Quoted(outcome.failure));
    }
    CheckAgainstForm(text, separator, outcome);
}
