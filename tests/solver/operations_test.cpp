// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The ten operations through the field interface: results, the order of
// reads and writes, the failures with what stays written, and a clean
// floating-point unit afterwards.
#include "failure/failure.h"
#include "solver/numeric_model/arithmetic.h"
#include "solver/numeric_model/solver_state.h"
#include "solver/operations/operations.h"
#include "support/fake_fields.h"
#include "support/separator_scope.h"

#include <gtest/gtest.h>

using namespace velmora;

namespace {

// Drives the button handlers through in-memory fields and compares them with literal texts. One
// loop takes each case of a table, fills the fields, runs the handler and checks the message, the
// writes and the unit's registers; the other tests cover the separator, the stored state, recovery
// after a failure, reading order and the operation table. The floating-point unit and solverState
// outlive a call, so each test starts with InitFloatingPoint and '.' as separator, while the cases
// within a loop run on whatever the case before them left.
struct OperationCase {
    const char* name;
    void (*run)(Fields&);
    // A field left out is read as an empty text: "ang empty H" omits Edit1 and expects the message
    // that quotes ''.
    std::vector<std::pair<std::string, std::string>> inputs;
    // Compared as a whole, so an extra, missing or reordered write fails the case. A case with a
    // failure can still list the writes made before it.
    std::vector<std::pair<std::string, std::string>> writes; // in order
    const char* failure;                                     // nullptr: none
};

// The order of writes decides what survives a failure. Button5Click writes Edit20 before Edit19:
// with 1e20 in both inputs the angle 45 is already written when the sum of squares, 2e40, passes
// the single range of about 3.4e38, so Edit20 stays and Edit19 is never written.
std::vector<OperationCase> OperationCases() {
    // A zero radicand fails as a division by zero and a negative one as an invalid operation, as
    // PowerOf does: for Button2Click, 5² − 5² = 0 and 5² − 6² = −11. At 90 degrees the cosine of
    // the rounded angle is about −2.7E-20 instead of zero, so 4 divided by it gives
    // −1.47573952589676E20. At 1e30 degrees the expected results are those of a zero sine and
    // cosine: 4 ÷ 0 and 0 ÷ 0 fail differently, and 5 × 0 writes 0.
    return {
        {"ang 3-4-5",
         Button1Click,
         {{"Edit1", "5"}, {"Edit2", "4"}, {"Edit3", "3"}},
         {{"Edit4", "36.869897645844"}},
         nullptr},
        {"ang negative O",
         Button1Click,
         {{"Edit1", "5"}, {"Edit2", "4"}, {"Edit3", "-3"}},
         {{"Edit4", "-36.869897645844"}},
         nullptr},
        {"ang A=0",
         Button1Click,
         {{"Edit1", "5"}, {"Edit2", "0"}, {"Edit3", "3"}},
         {},
         "Floating point division by zero"},
        {"ang A=O=0",
         Button1Click,
         {{"Edit1", "5"}, {"Edit2", "0"}, {"Edit3", "0"}},
         {},
         "Invalid floating point operation"},
        {"ang empty H",
         Button1Click,
         {{"Edit2", "4"}, {"Edit3", "3"}},
         {},
         "'' is not a valid floating point value"},
        {"ang overflowing single",
         Button1Click,
         {{"Edit1", "1e39"}, {"Edit2", "4"}, {"Edit3", "3"}},
         {},
         "Floating point overflow"},
        {"ang 1e500",
         Button1Click,
         {{"Edit1", "1e0500"}, {"Edit2", "4"}, {"Edit3", "3"}},
         {},
         "Floating point overflow"},
        {"a",
         Button2Click,
         {{"Edit5", "5"}, {"Edit6", "1"}, {"Edit7", "3"}},
         {{"Edit8", "4"}},
         nullptr},
        {"a empty Ang",
         Button2Click,
         {{"Edit5", "5"}, {"Edit7", "3"}},
         {},
         "'' is not a valid floating point value"},
        {"a H=O",
         Button2Click,
         {{"Edit5", "5"}, {"Edit6", "1"}, {"Edit7", "5"}},
         {},
         "Floating point division by zero"},
        {"a O>H",
         Button2Click,
         {{"Edit5", "5"}, {"Edit6", "1"}, {"Edit7", "-6"}},
         {},
         "Invalid floating point operation"},
        {"a radicand beyond single",
         Button2Click,
         {{"Edit5", "1e20"}, {"Edit6", "1"}, {"Edit7", "1"}},
         {},
         "Floating point overflow"},
        {"o",
         Button3Click,
         {{"Edit9", "5"}, {"Edit10", "1"}, {"Edit11", "4"}},
         {{"Edit12", "3"}},
         nullptr},
        {"h",
         Button4Click,
         {{"Edit13", "3"}, {"Edit14", "1"}, {"Edit15", "4"}},
         {{"Edit16", "5"}},
         nullptr},
        {"h 5.1 held as single",
         Button4Click,
         {{"Edit13", "0"}, {"Edit14", "0"}, {"Edit15", "5.1"}},
         {{"Edit16", "5.09999983544443"}},
         nullptr},
        {"h A=O=0",
         Button4Click,
         {{"Edit13", "0"}, {"Edit14", "0"}, {"Edit15", "0"}},
         {},
         "Floating point division by zero"},
        {"ang-h",
         Button5Click,
         {{"Edit17", "3"}, {"Edit18", "4"}},
         {{"Edit20", "36.869897645844"}, {"Edit19", "5"}},
         nullptr},
        {"ang-h overflow keeps the angle",
         Button5Click,
         {{"Edit17", "1e20"}, {"Edit18", "1e20"}},
         {{"Edit20", "45"}},
         "Floating point overflow"},
        {"ang-h A=0",
         Button5Click,
         {{"Edit17", "3"}, {"Edit18", "0"}},
         {},
         "Floating point division by zero"},
        {"ang-o",
         Button6Click,
         {{"Edit21", "5"}, {"Edit22", "4"}},
         {{"Edit23", "36.869897645844"}, {"Edit24", "3"}},
         nullptr},
        {"ang-o A=0",
         Button6Click,
         {{"Edit21", "5"}, {"Edit22", "0"}},
         {},
         "Floating point division by zero"},
        {"ang-o H=A",
         Button6Click,
         {{"Edit21", "5"}, {"Edit22", "5"}},
         {},
         "Floating point division by zero"},
        {"ang-o A>H",
         Button6Click,
         {{"Edit21", "4"}, {"Edit22", "5"}},
         {},
         "Invalid floating point operation"},
        {"ang-a",
         Button7Click,
         {{"Edit25", "5"}, {"Edit26", "3"}},
         {{"Edit27", "36.869897645844"}, {"Edit28", "4"}},
         nullptr},
        {"ang-a O>H",
         Button7Click,
         {{"Edit25", "3"}, {"Edit26", "5"}},
         {},
         "Invalid floating point operation"},
        {"h-o",
         Button8Click,
         {{"Edit29", "4"}, {"Edit30", "45"}},
         {{"Edit31", "5.65685424949238"}, {"Edit32", "4"}},
         nullptr},
        {"h-o right angle",
         Button8Click,
         {{"Edit29", "4"}, {"Edit30", "90"}},
         {{"Edit31", "-1.47573952589676E20"}, {"Edit32", "-1.47573952589676E20"}},
         nullptr},
        {"h-o huge angle",
         Button8Click,
         {{"Edit29", "4"}, {"Edit30", "1e30"}},
         {},
         "Floating point division by zero"},
        {"h-o huge angle A=0",
         Button8Click,
         {{"Edit29", "0"}, {"Edit30", "1e30"}},
         {},
         "Invalid floating point operation"},
        {"h-a",
         Button9Click,
         {{"Edit33", "3"}, {"Edit34", "30"}},
         {{"Edit35", "6"}, {"Edit36", "5.19615242270663"}},
         nullptr},
        {"h-a Ang=0",
         Button9Click,
         {{"Edit33", "3"}, {"Edit34", "0"}},
         {},
         "Floating point division by zero"},
        {"h-a Ang=0 O=0",
         Button9Click,
         {{"Edit33", "0"}, {"Edit34", "0"}},
         {},
         "Invalid floating point operation"},
        {"a-o",
         Button10Click,
         {{"Edit37", "5"}, {"Edit38", "30"}},
         {{"Edit39", "4.33012701892219"}, {"Edit40", "2.5"}},
         nullptr},
        {"a-o huge angle gives zeros",
         Button10Click,
         {{"Edit37", "5"}, {"Edit38", "1e30"}},
         {{"Edit39", "0"}, {"Edit40", "0"}},
         nullptr},
    };
}

class OperationsTest : public ::testing::Test {
protected:
    void SetUp() override { InitFloatingPoint(); }

    // As a member it is built before SetUp and lives until the test ends, so '.' is in force for
    // every text the test body reads or writes.
    const SeparatorScope point_{'.'};
};

} // namespace

TEST_F(OperationsTest, ResultsFailuresAndWhatStaysWritten) {
    for (const OperationCase& c : OperationCases()) {
        FakeFields fields{};
        for (const auto& [name, text] : c.inputs) {
            fields.setText(name, text);
        }
        // Drops whatever filling the inputs recorded, so that the comparison below sees the
        // operation's own writes alone.
        fields.writes.clear();
        std::string failure;
        try {
            c.run(fields);
        } catch (const Failure& f) {
            failure = f.message();
        }
        // A null `failure` is turned into an empty text first, because comparing a std::string
        // with a null pointer is undefined.
        EXPECT_EQ(failure, c.failure ? c.failure : "") << c.name;
        EXPECT_EQ(fields.writes, c.writes) << c.name;
        // Checked after every case, failed or not, since nothing resets the unit between cases and
        // a changed control word would carry over to the next one.
        EXPECT_EQ(fpu::Unit::ControlWord(), fpu::kControlWord) << c.name;
        // Masked to the fault flags because a successful operation with inexact results may leave
        // other flags set.
        EXPECT_EQ(fpu::Unit::StatusWord() & fpu::kFaultFlags, 0) << c.name;
    }
}

TEST_F(OperationsTest, ResultsUseTheSeparator) {
    const SeparatorScope comma(',');
    FakeFields fields{{"Edit37", "5"}, {"Edit38", "30"}};
    Button10Click(fields);
    EXPECT_EQ(fields.text("Edit39"), "4,33012701892219");
    EXPECT_EQ(fields.text("Edit40"), "2,5");
    // With ',' in force "5.5" is no number, whereas the "5" and "30" above read the same under
    // either separator.
    FakeFields pointInput{{"Edit37", "5.5"}, {"Edit38", "30"}};
    EXPECT_THROW(Button10Click(pointInput), Failure);
}

// 5.1 is rounded to single when stored, giving 5.0999999046..., and its square is rounded to
// single again, giving 26.0099983215.... The root of that is the 5.09999983544443 expected in the
// case table, so both roundings show in the result.
TEST_F(OperationsTest, StateHoldsRoundedInputsAndResults) {
    FakeFields fields{{"Edit13", "0"}, {"Edit14", "0"}, {"Edit15", "5.1"}};
    Button4Click(fields);
    EXPECT_EQ(solverState.inputA, 5.099999904632568359375f);
    // The product is cast to single because resultH is a rounded root: its square only returns to
    // the radicand once the excess digits are rounded away.
    EXPECT_EQ(static_cast<float>(solverState.resultH * solverState.resultH),
              26.009998321533203125f);
}

TEST_F(OperationsTest, AFailureLeavesNothingForTheNextOperation) {
    FakeFields good{{"Edit29", "4"}, {"Edit30", "45"}};
    Button8Click(good);
    const auto before = good.writes;

    // One failure arises while computing, from the angle of 1e30 degrees, and the next while
    // storing an input, as 1e39 does not fit in single precision.
    FakeFields bad{{"Edit29", "1"}, {"Edit30", "1e30"}};
    EXPECT_THROW(Button8Click(bad), Failure);
    FakeFields overflow{{"Edit1", "1e39"}};
    EXPECT_THROW(Button1Click(overflow), Failure);

    // The inputs are still in `good`, so only the log of the first run has to go; otherwise the
    // second run's writes would be appended to it and never equal `before`.
    good.writes.clear();
    Button8Click(good);
    EXPECT_EQ(good.writes, before);
}

TEST_F(OperationsTest, InputsAreReadInTheirOrderAndAllMustBeNumbers) {
    // The first bad input in reading order is the one reported: the second
    // fails only once the first is a number.
    struct Case {
        const char* first;
        const char* second;
        const char* message;
    };
    const Case cases[] = {
        {"abc", "xyz", "'abc' is not a valid floating point value"},
        {"5", "xyz", "'xyz' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        // Edit6 must be a number although it does not shape the result: in the case table 5, 1 and
        // 3 give 4, the root of 5² − 3². Edit7 is valid, so it cannot be the source of the
        // message.
        FakeFields fields{{"Edit5", c.first}, {"Edit6", c.second}, {"Edit7", "3"}};
        try {
            Button2Click(fields);
            // Without this line a run that throws nothing would pass unnoticed, as the only
            // expectation sits in the handler.
            ADD_FAILURE() << c.first << ", " << c.second << ": no failure";
        } catch (const Failure& f) {
            EXPECT_EQ(f.message(), c.message);
        }
    }
}

TEST_F(OperationsTest, TableDescribesEveryButton) {
    const auto operations = Operations();
    ASSERT_EQ(operations.size(), 10u);
    for (std::size_t i = 0; i < operations.size(); ++i) {
        EXPECT_EQ(operations[i].button, "Button" + std::to_string(i + 1));
        EXPECT_EQ(operations[i].panel, "GroupBox" + std::to_string(i + 1));
        // Compares addresses, so the lookup must return the entry of this very table. It also
        // requires distinct commands, since one command cannot lead to two entries.
        EXPECT_EQ(FindOperation(operations[i].command), &operations[i]);
    }
    EXPECT_EQ(FindOperation("nope"), nullptr);
}
