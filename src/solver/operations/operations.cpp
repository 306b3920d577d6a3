// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The ten operations behind the buttons of the main window. Each reads its
// inputs in a fixed order, then computes, stores and writes its results one
// after the other; a Failure stops it where it arises.
#include "solver/operations/operations.h"

#include "failure/failure.h"
#include "solver/number_text/number_text.h"
#include "solver/numeric_model/formula_steps.h"
#include "solver/numeric_model/solver_state.h"

#include <algorithm>

namespace velmora {
inline namespace VELMORA_MODEL {

namespace {

using fpu::Add;
using fpu::Divide;
using fpu::Multiply;
using fpu::Subtract;

// Every failure of an operation arises in reading an input or in computing a
// result; these name the quantity it belongs to while they work
// (QuantityScope).

// Parses a field and rounds the value to single, as the input members hold it.
float ReadInput(const Fields& form, PanelField input) {
    const QuantityScope quantity(input.quantity);
    const Extended value = ParseFieldNumber(form.text(input.field));
    return fpu::Unit::Evaluate([value](auto m) { return fpu::StoreSingle(m, value); });
}

// Evaluates a result, rounds it to double, stores it in its member and only
// then shows it, so a fault anywhere in the formula changes nothing.
template <class Formula>
void WriteResult(Fields& form, PanelField result, double& member, Formula formula) {
    {
        const QuantityScope quantity(result.quantity);
        member =
            fpu::Unit::Evaluate([&formula](auto m) { return fpu::StoreDouble(m, formula(m)); });
    }
    form.setText(result.field, FormatResult(member));
}

// The square root as the program takes it: the radicand rounded to single,
// raised to the power ½.
template <class M> Extended Root(M m, Extended radicand) {
    return PowerOf(m, fpu::StoreSingle(m, radicand), kOneHalf);
}

template <class M> Extended SumOfSquares(M m, Extended a, Extended b) {
    const Extended aa = Multiply(m, a, a);
    const Extended bb = Multiply(m, b, b);
    return Add(m, aa, bb);
}

template <class M> Extended DifferenceOfSquares(M m, Extended a, Extended b) {
    const Extended aa = Multiply(m, a, a);
    const Extended bb = Multiply(m, b, b);
    return Subtract(m, aa, bb);
}

// The angle in degrees whose tangent is the quotient, in (-90, 90).
template <class M> Extended AngleOfQuotient(M m, Extended quotient) {
    return RadiansToDegrees(m, fpu::ArcTangent(m, quotient, 1.0f));
}

template <class M> Extended SineOfAngle(M m, float degrees) {
    return fpu::Sine(m, DegreesToRadians(m, degrees));
}

template <class M> Extended CosineOfAngle(M m, float degrees) {
    return fpu::Cosine(m, DegreesToRadians(m, degrees));
}

// The tangent as sine ÷ cosine, each of them from the angle anew.
template <class M> Extended TangentOfAngle(M m, float degrees) {
    const Extended sine = SineOfAngle(m, degrees);
    const Extended cosine = CosineOfAngle(m, degrees);
    return Divide(m, sine, cosine);
}

constexpr PanelField kNoField{};

constexpr std::array<Operation, 10> kOperations{{
    {"ang",
     "Button1",
     "GroupBox1",
     Button1Click,
     {{{"Edit1", "H"}, {"Edit2", "A"}, {"Edit3", "O"}}},
     {{{"Edit4", "ANG"}, kNoField}},
     3,
     1},
    {"a",
     "Button2",
     "GroupBox2",
     Button2Click,
     {{{"Edit5", "H"}, {"Edit6", "Ang"}, {"Edit7", "O"}}},
     {{{"Edit8", "A"}, kNoField}},
     3,
     1},
    {"o",
     "Button3",
     "GroupBox3",
     Button3Click,
     {{{"Edit9", "H"}, {"Edit10", "Ang"}, {"Edit11", "A"}}},
     {{{"Edit12", "O"}, kNoField}},
     3,
     1},
    {"h",
     "Button4",
     "GroupBox4",
     Button4Click,
     {{{"Edit13", "O"}, {"Edit14", "Ang"}, {"Edit15", "A"}}},
     {{{"Edit16", "H"}, kNoField}},
     3,
     1},
    {"ang-h",
     "Button5",
     "GroupBox5",
     Button5Click,
     {{{"Edit17", "O"}, {"Edit18", "A"}, kNoField}},
     {{{"Edit20", "ANG"}, {"Edit19", "H"}}},
     2,
     2},
    {"ang-o",
     "Button6",
     "GroupBox6",
     Button6Click,
     {{{"Edit21", "H"}, {"Edit22", "A"}, kNoField}},
     {{{"Edit23", "ANG"}, {"Edit24", "O"}}},
     2,
     2},
    {"ang-a",
     "Button7",
     "GroupBox7",
     Button7Click,
     {{{"Edit25", "H"}, {"Edit26", "O"}, kNoField}},
     {{{"Edit27", "ANG"}, {"Edit28", "A"}}},
     2,
     2},
    {"h-o",
     "Button8",
     "GroupBox8",
     Button8Click,
     {{{"Edit29", "A"}, {"Edit30", "Ang"}, kNoField}},
     {{{"Edit31", "H"}, {"Edit32", "O"}}},
     2,
     2},
    {"h-a",
     "Button9",
     "GroupBox9",
     Button9Click,
     {{{"Edit33", "O"}, {"Edit34", "Ang"}, kNoField}},
     {{{"Edit35", "H"}, {"Edit36", "A"}}},
     2,
     2},
    {"a-o",
     "Button10",
     "GroupBox10",
     Button10Click,
     {{{"Edit37", "H"}, {"Edit38", "Ang"}, kNoField}},
     {{{"Edit39", "A"}, {"Edit40", "O"}}},
     2,
     2},
}};

// Each handler finds its own row of the table, the one that runs it, and
// names its fields by the row's quantity letters; the lookups run when the
// program is compiled, so a letter that the row lacks does not build.
consteval std::size_t RowOf(void (*handler)(Fields&)) {
    for (std::size_t row = 0; row < kOperations.size(); ++row) {
        if (kOperations[row].run == handler) {
            return row;
        }
    }
    throw "no row of the table runs this handler";
}

consteval PanelField Input(std::size_t row, std::string_view quantity) {
    for (const PanelField& input : kOperations[row].inputFields()) {
        if (input.quantity == quantity) {
            return input;
        }
    }
    throw "the operation has no such input";
}

consteval PanelField Result(std::size_t row, std::string_view quantity) {
    for (const PanelField& result : kOperations[row].resultFields()) {
        if (result.quantity == quantity) {
            return result;
        }
    }
    throw "the operation has no such result";
}

} // namespace

void Button1Click(Fields& form) {
    constexpr std::size_t row = RowOf(Button1Click);
    SolverState& s = solverState;
    s.inputH = ReadInput(form, Input(row, "H"));
    s.inputA = ReadInput(form, Input(row, "A"));
    s.inputO = ReadInput(form, Input(row, "O"));
    WriteResult(form, Result(row, "ANG"), s.resultANG,
                [&](auto m) { return AngleOfQuotient(m, Divide(m, s.inputO, s.inputA)); });
}

void Button2Click(Fields& form) {
    constexpr std::size_t row = RowOf(Button2Click);
    SolverState& s = solverState;
    s.inputH = ReadInput(form, Input(row, "H"));
    s.inputAng = ReadInput(form, Input(row, "Ang"));
    s.inputO = ReadInput(form, Input(row, "O"));
    WriteResult(form, Result(row, "A"), s.resultA,
                [&](auto m) { return Root(m, DifferenceOfSquares(m, s.inputH, s.inputO)); });
}

void Button3Click(Fields& form) {
    constexpr std::size_t row = RowOf(Button3Click);
    SolverState& s = solverState;
    s.inputH = ReadInput(form, Input(row, "H"));
    s.inputAng = ReadInput(form, Input(row, "Ang"));
    s.inputA = ReadInput(form, Input(row, "A"));
    WriteResult(form, Result(row, "O"), s.resultO,
                [&](auto m) { return Root(m, DifferenceOfSquares(m, s.inputH, s.inputA)); });
}

void Button4Click(Fields& form) {
    constexpr std::size_t row = RowOf(Button4Click);
    SolverState& s = solverState;
    s.inputO = ReadInput(form, Input(row, "O"));
    s.inputAng = ReadInput(form, Input(row, "Ang"));
    s.inputA = ReadInput(form, Input(row, "A"));
    WriteResult(form, Result(row, "H"), s.resultH,
                [&](auto m) { return Root(m, SumOfSquares(m, s.inputA, s.inputO)); });
}

void Button5Click(Fields& form) {
    constexpr std::size_t row = RowOf(Button5Click);
    SolverState& s = solverState;
    s.inputO = ReadInput(form, Input(row, "O"));
    s.inputA = ReadInput(form, Input(row, "A"));
    WriteResult(form, Result(row, "ANG"), s.resultANG,
                [&](auto m) { return AngleOfQuotient(m, Divide(m, s.inputO, s.inputA)); });
    WriteResult(form, Result(row, "H"), s.resultH,
                [&](auto m) { return Root(m, SumOfSquares(m, s.inputA, s.inputO)); });
}

void Button6Click(Fields& form) {
    constexpr std::size_t row = RowOf(Button6Click);
    SolverState& s = solverState;
    s.inputH = ReadInput(form, Input(row, "H"));
    s.inputA = ReadInput(form, Input(row, "A"));
    // The angle takes the root of its own; the second result takes it again.
    WriteResult(form, Result(row, "ANG"), s.resultANG, [&](auto m) {
        const Extended opposite = Root(m, DifferenceOfSquares(m, s.inputH, s.inputA));
        return AngleOfQuotient(m, Divide(m, opposite, s.inputA));
    });
    WriteResult(form, Result(row, "O"), s.resultO,
                [&](auto m) { return Root(m, DifferenceOfSquares(m, s.inputH, s.inputA)); });
}

void Button7Click(Fields& form) {
    constexpr std::size_t row = RowOf(Button7Click);
    SolverState& s = solverState;
    s.inputH = ReadInput(form, Input(row, "H"));
    s.inputO = ReadInput(form, Input(row, "O"));
    WriteResult(form, Result(row, "ANG"), s.resultANG, [&](auto m) {
        const Extended adjacent = Root(m, DifferenceOfSquares(m, s.inputH, s.inputO));
        return AngleOfQuotient(m, Divide(m, s.inputO, adjacent));
    });
    WriteResult(form, Result(row, "A"), s.resultA,
                [&](auto m) { return Root(m, DifferenceOfSquares(m, s.inputH, s.inputO)); });
}

void Button8Click(Fields& form) {
    constexpr std::size_t row = RowOf(Button8Click);
    SolverState& s = solverState;
    s.inputA = ReadInput(form, Input(row, "A"));
    s.inputAng = ReadInput(form, Input(row, "Ang"));
    WriteResult(form, Result(row, "H"), s.resultH,
                [&](auto m) { return Divide(m, s.inputA, CosineOfAngle(m, s.inputAng)); });
    WriteResult(form, Result(row, "O"), s.resultO,
                [&](auto m) { return Multiply(m, TangentOfAngle(m, s.inputAng), s.inputA); });
}

void Button9Click(Fields& form) {
    constexpr std::size_t row = RowOf(Button9Click);
    SolverState& s = solverState;
    s.inputO = ReadInput(form, Input(row, "O"));
    s.inputAng = ReadInput(form, Input(row, "Ang"));
    WriteResult(form, Result(row, "H"), s.resultH,
                [&](auto m) { return Divide(m, s.inputO, SineOfAngle(m, s.inputAng)); });
    WriteResult(form, Result(row, "A"), s.resultA,
                [&](auto m) { return Divide(m, s.inputO, TangentOfAngle(m, s.inputAng)); });
}

void Button10Click(Fields& form) {
    constexpr std::size_t row = RowOf(Button10Click);
    SolverState& s = solverState;
    s.inputH = ReadInput(form, Input(row, "H"));
    s.inputAng = ReadInput(form, Input(row, "Ang"));
    WriteResult(form, Result(row, "A"), s.resultA,
                [&](auto m) { return Multiply(m, CosineOfAngle(m, s.inputAng), s.inputH); });
    WriteResult(form, Result(row, "O"), s.resultO,
                [&](auto m) { return Multiply(m, SineOfAngle(m, s.inputAng), s.inputH); });
}

std::span<const Operation> Operations() {
    return kOperations;
}

const Operation* FindOperation(std::string_view command) {
    const auto found =
        std::find_if(kOperations.begin(), kOperations.end(),
                     [command](const Operation& op) { return op.command == command; });
    return found == kOperations.end() ? nullptr : &*found;
}

} // namespace VELMORA_MODEL
} // namespace velmora
