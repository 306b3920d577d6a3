// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The ten operations on arbitrary field texts, through map-held fields.
// Checked: which failure ends an operation (the conversion failure of the
// first input that is no number, the overflow of an input beyond the single
// range, and the fault each formula meets on its way, worked out here from
// the stored inputs); that only the operation's result fields are written,
// in order, and only up to the failure; that every text written is a result
// text that reads back close to the formula's value; that the same click
// again, after a failure of another operation, writes the same; and a clean
// x87 unit after every click.
//
// Input: one byte, then the input field texts in reading order, separated
// by "\n" (the last one takes the rest). Byte 0: operation = b % 10;
// (b / 10) bit 0 picks "," as separator; (b / 20) bit 0 runs a failing
// operation between the two clicks.
#include "failure/failure.h"
#include "fuzz_checks.h"
#include "fuzz_entry.h"
#include "solver/number_text/decimal_separator.h"
#include "solver/number_text/number_text.h"
#include "solver/numeric_model/formula_steps.h"
#include "solver/operations/fields.h"
#include "solver/operations/operations.h"
#include "support/fake_fields.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace velmora;
using namespace velmora::fuzz;

namespace {

struct Click {
    std::vector<std::pair<std::string, std::string>> writes;
    std::string failure; // empty: none
    FailureKind kind = FailureKind::Conversion;
};

// Result fields start with a text no operation writes, so a write of any
// kind shows.
Click Run(const Operation& operation, const std::vector<std::string>& texts) {
    FakeFields fields;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        fields.Put(operation.inputFields()[i].field, texts[i]);
    }
    for (const PanelField& result : operation.resultFields()) {
        fields.Put(result.field, "previous");
    }
    Click click;
    x87::Unit::ClearFlags();
    try {
        operation.run(fields);
    } catch (const Failure& failure) {
        click.failure = failure.message();
        click.kind = failure.kind();
    }
    CheckUnitState(operation.button);
    click.writes = std::move(fields.writes);
    return click;
}

constexpr const char* kInvalid = "Invalid floating point operation";
constexpr const char* kZeroDivide = "Floating point division by zero";
constexpr const char* kOverflow = "Floating point overflow";

FailureKind KindOf(std::string_view message) {
    if (message == kInvalid) {
        return FailureKind::InvalidOperation;
    }
    if (message == kZeroDivide) {
        return FailureKind::DivisionByZero;
    }
    if (message == kOverflow) {
        return FailureKind::Overflow;
    }
    return FailureKind::Conversion;
}

// Values at or beyond the midpoint between the largest single and 2^128
// round to infinity when stored as a single.
constexpr long double kSingleOverflow = 0x1.ffffffp127L;

struct Inputs {
    float H = 0, A = 0, O = 0, Ang = 0;
    float& operator[](std::string_view quantity) {
        return quantity == "H" ? H : quantity == "A" ? A : quantity == "O" ? O : Ang;
    }
};

// A result's value and the magnitude its error is measured against: the
// value itself, or the hypotenuse where a sine or cosine near zero loses
// relative accuracy (the unit reduces the angle with its own π).
struct ExpectedValue {
    long double value;
    long double scale;
};

ExpectedValue Relative(long double value) {
    return {value, std::fabs(value)};
}

// What an operation should end with: the failure and how many results it
// writes first, and the value of each result.
struct Expectation {
    std::string failure;
    std::size_t written = 0;
    std::vector<std::optional<ExpectedValue>> values; // nullopt: not checked
};

// The root's fault: the radicand rounded to single overflows, is zero (the
// logarithm of 0) or negative (the logarithm of a negative).
const char* RootFault(long double radicand) {
    if (std::fabs(radicand) >= kSingleOverflow) {
        return kOverflow;
    }
    const auto single = static_cast<float>(radicand);
    return single == 0 ? kZeroDivide : single < 0 ? kInvalid : nullptr;
}

long double Root(long double radicand) {
    return std::sqrt(static_cast<long double>(static_cast<float>(radicand)));
}

long double Degrees(long double radians) {
    return radians * 180 / kPi;
}

// A quotient by zero: 0 ÷ 0 is invalid, anything else ÷ 0 divides by zero.
const char* QuotientFault(float dividend) {
    return dividend == 0 ? kInvalid : kZeroDivide;
}

Expectation Expect(std::size_t index, const Inputs& in) {
    const long double H = in.H, A = in.A, O = in.O;
    const long double r = kPi * static_cast<long double>(in.Ang) / 180;
    const bool trigonometryOutOfRange = std::fabs(r) >= 0x1p63L;
    const bool moderateAngle = std::fabs(in.Ang) <= 80;
    const long double hMinusA = H * H - A * A, hMinusO = H * H - O * O, aPlusO = A * A + O * O;
    Expectation e;
    auto fail = [&e](const char* message) {
        e.failure = message;
        e.written = e.values.size();
    };
    switch (index) {
    case 0: // ANG
        if (A == 0) {
            fail(QuotientFault(in.O));
            break;
        }
        e.values = {Relative(Degrees(std::atan(O / A)))};
        break;
    case 1: // A
        if (const char* fault = RootFault(hMinusO)) {
            fail(fault);
            break;
        }
        e.values = {Relative(Root(hMinusO))};
        break;
    case 2: // O
        if (const char* fault = RootFault(hMinusA)) {
            fail(fault);
            break;
        }
        e.values = {Relative(Root(hMinusA))};
        break;
    case 3: // H
        if (const char* fault = RootFault(aPlusO)) {
            fail(fault);
            break;
        }
        e.values = {Relative(Root(aPlusO))};
        break;
    case 4: // ANG y H
        if (A == 0) {
            fail(QuotientFault(in.O));
            break;
        }
        e.values = {Relative(Degrees(std::atan(O / A)))};
        if (const char* fault = RootFault(aPlusO)) {
            fail(fault);
            break;
        }
        e.values.push_back(Relative(Root(aPlusO)));
        break;
    case 5: // ANG y O
        if (const char* fault = RootFault(hMinusA)) {
            fail(fault);
            break;
        }
        if (A == 0) {
            fail(kZeroDivide);
            break;
        }
        e.values = {Relative(Degrees(std::atan(static_cast<double>(Root(hMinusA)) / A))),
                    Relative(Root(hMinusA))};
        break;
    case 6: // ANG y A
        if (const char* fault = RootFault(hMinusO)) {
            fail(fault);
            break;
        }
        e.values = {Relative(Degrees(std::atan(O / static_cast<double>(Root(hMinusO))))),
                    Relative(Root(hMinusO))};
        break;
    case 7: // H y O: the cosine is zero only out of the unit's range
        if (trigonometryOutOfRange) {
            fail(QuotientFault(in.A));
            break;
        }
        e.values = {std::nullopt, std::nullopt};
        if (moderateAngle) {
            e.values = {Relative(A / std::cos(r)), Relative(std::tan(r) * A)};
        }
        break;
    case 8: // H y A: the sine is zero for 0 and out of the unit's range
        if (trigonometryOutOfRange || in.Ang == 0) {
            fail(QuotientFault(in.O));
            break;
        }
        e.values = {std::nullopt, std::nullopt};
        if (moderateAngle) {
            e.values = {Relative(O / std::sin(r)), Relative(O / std::tan(r))};
        }
        break;
    case 9: // A y O: never fails once the inputs are stored
        e.values = {std::nullopt, std::nullopt};
        if (std::fabs(in.Ang) <= 1e4f) {
            e.values = {ExpectedValue{std::cos(r) * H, std::fabs(H)},
                        ExpectedValue{std::sin(r) * H, std::fabs(H)}};
        }
        break;
    }
    if (e.failure.empty()) {
        e.written = e.values.size();
    }
    return e;
}

// Reads the inputs as the operation must: the first text that is no number,
// or the first value beyond the single range, ends it before any write.
std::optional<Expectation> ExpectInputFailure(const Operation& operation,
                                              const std::vector<std::string>& texts,
                                              Inputs& inputs) {
    for (std::size_t i = 0; i < operation.inputFields().size(); ++i) {
        const std::string& text = texts[i];
        long double value = 0;
        x87::Unit::ClearFlags();
        try {
            value = ParseFieldNumber(text);
        } catch (const Failure& failure) {
            return Expectation{failure.message(), 0, {}};
        }
        if (std::fabs(value) >= kSingleOverflow) {
            return Expectation{kOverflow, 0, {}};
        }
        inputs[operation.inputFields()[i].quantity] = static_cast<float>(value);
    }
    return std::nullopt;
}

std::string Describe(const Operation& operation, const std::vector<std::string>& texts,
                     const Click& click) {
    std::string shown = std::string(operation.button) + " inputs";
    for (const std::string& text : texts) {
        shown += ' ' + Quoted(text);
    }
    shown += " wrote";
    for (const auto& [field, text] : click.writes) {
        shown += ' ' + field + '=' + Quoted(text);
    }
    return shown + " failure " + Quoted(click.failure);
}

void CheckClick(std::size_t index, const std::vector<std::string>& texts, const Click& click,
                char separator) {
    const Operation& operation = Operations()[index];
    const std::string shown = Describe(operation, texts, click);
    Inputs inputs;
    std::optional<Expectation> inputFailure = ExpectInputFailure(operation, texts, inputs);
    const Expectation expected = inputFailure ? *inputFailure : Expect(index, inputs);
    Require(click.failure == expected.failure, "operation ended with another failure",
            shown + "; expected " + Quoted(expected.failure));
    if (!click.failure.empty()) {
        Require(click.kind == KindOf(click.failure), "failure of the wrong kind", shown);
    }
    Require(click.writes.size() == expected.written, "wrong count of result fields written", shown);
    for (std::size_t i = 0; i < click.writes.size(); ++i) {
        const auto& [field, text] = click.writes[i];
        Require(field == operation.resultFields()[i].field, "write to the wrong field", shown);
        const ResultText form = CheckResultText(text, separator);
        Require(form.kind == ResultText::Kind::Number, "INF or NAN written as a result", shown);
        long double read = 0;
        x87::Unit::ClearFlags();
        try {
            read = ParseFieldNumber(text);
        } catch (const Failure&) {
            Violated("written result does not read back", shown);
        }
        if (i < expected.values.size() && expected.values[i]) {
            const auto [reference, scale] = *expected.values[i];
            Require(std::fabs(read - reference) <= 1e-13L * scale + 1e-300L,
                    "result off the formula's value",
                    shown + "; expected " + ExtendedToString(reference));
        }
    }
}

// A click that fails with "Invalid floating point operation" after storing
// its inputs, to be taken between two identical clicks.
void FailingClick() {
    FakeFields fields;
    fields.Put("Edit1", "5");
    fields.Put("Edit2", "0");
    fields.Put("Edit3", "0");
    try {
        Button1Click(fields);
        Violated("Button1 with A = O = 0 did not fail", "");
    } catch (const Failure&) {
    }
    CheckUnitState("Button1");
}

} // namespace

void velmora::fuzz::FuzzOne(std::uint8_t mode, std::string_view rest) {
    const std::size_t index = mode % 10;
    const Operation& operation = Operations()[index];
    const char separator = UseSeparator((mode / 10) & 1);
    const bool failBetween = (mode / 20) & 1;

    std::vector<std::string> texts;
    for (std::size_t i = 0; i < operation.inputFields().size(); ++i) {
        const bool last = i + 1 == operation.inputFields().size();
        const std::size_t end = last ? std::string_view::npos : rest.find('\n');
        texts.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }

    const Click first = Run(operation, texts);
    CheckClick(index, texts, first, separator);
    if (failBetween) {
        FailingClick();
    }
    const Click again = Run(operation, texts);
    Require(again.writes == first.writes && again.failure == first.failure,
            "the same click again gave another outcome",
            Describe(operation, texts, first) + " then " + Describe(operation, texts, again));
}
