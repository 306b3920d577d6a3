// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// What a failure of an operation carries out of it: the quantity it came
// from, as the operation names it, and a unit left as a fresh start leaves
// it, whatever the operations before it left pending.
#include "failure/failure.h"
#include "solver/numeric_model/arithmetic.h"
#include "solver/numeric_model/solver_state.h"
#include "solver/operations/operations.h"
#include "support/fake_fields.h"
#include "support/separator_scope.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace velmora;

namespace {

struct FailureCase {
    const char* name;
    void (*run)(Fields&);
    std::vector<std::pair<std::string, std::string>> inputs;
    FailureKind kind;
    const char* quantity;
};

std::vector<FailureCase> FailureCases() {
    return {
        // Reading an input: its text, then storing it in single precision.
        {"first input no number",
         Button1Click,
         {{"Edit1", "x"}, {"Edit2", "4"}, {"Edit3", "3"}},
         FailureKind::Conversion,
         "H"},
        {"last input empty", Button10Click, {{"Edit37", "5"}}, FailureKind::Conversion, "Ang"},
        {"first input beyond the extended range",
         Button2Click,
         {{"Edit5", "1e5000"}, {"Edit6", "30"}, {"Edit7", "3"}},
         FailureKind::Conversion,
         "H"},
        {"storing the first input overflows",
         Button1Click,
         {{"Edit1", "1e39"}, {"Edit2", "4"}, {"Edit3", "3"}},
         FailureKind::Overflow,
         "H"},
        {"storing the last input overflows",
         Button4Click,
         {{"Edit13", "3"}, {"Edit14", "30"}, {"Edit15", "1e39"}},
         FailureKind::Overflow,
         "A"},
        // Computing a result, once every input is stored.
        {"the only result divides by zero",
         Button1Click,
         {{"Edit1", "5"}, {"Edit2", "0"}, {"Edit3", "3"}},
         FailureKind::DivisionByZero,
         "ANG"},
        {"the first of two results is invalid",
         Button6Click,
         {{"Edit21", "3"}, {"Edit22", "5"}},
         FailureKind::InvalidOperation,
         "ANG"},
        {"the second of two results overflows",
         Button5Click,
         {{"Edit17", "3e38"}, {"Edit18", "3e38"}},
         FailureKind::Overflow,
         "H"},
    };
}

// The control word and every sticky flag: IE DE ZE OE UE PE, SF, ES.
struct UnitState {
    std::uint16_t control;
    std::uint16_t flags;

    static UnitState Now() {
        return {fpu::Unit::ControlWord(),
                static_cast<std::uint16_t>(fpu::Unit::StatusWord() & 0x00FF)};
    }
    bool operator==(const UnitState&) const = default;
};

class OperationFailures : public ::testing::Test {
protected:
    void SetUp() override {
        InitFloatingPoint();
        fresh_ = UnitState::Now();
    }

    UnitState fresh_{};
    const SeparatorScope point_{'.'};
};

} // namespace

TEST_F(OperationFailures, NameTheQuantityAndLeaveTheUnitAsAFreshStart) {
    for (const FailureCase& c : FailureCases()) {
        // A good operation first, whose inexact results leave flags pending.
        FakeFields good{{"Edit1", "5"}, {"Edit2", "4"}, {"Edit3", "3"}};
        Button1Click(good);
        ASSERT_NE(UnitState::Now(), fresh_) << c.name;

        FakeFields fields{};
        for (const auto& [name, text] : c.inputs) {
            fields.Put(name, text);
        }
        try {
            c.run(fields);
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind(), c.kind) << c.name << ": " << failure.message();
            EXPECT_EQ(failure.quantity(), c.quantity) << c.name;
        }
        EXPECT_EQ(UnitState::Now(), fresh_) << c.name;
    }
}

TEST(FailureQuantity, IsEmptyOutsideAnOperation) {
    const Failure failure(FailureKind::Conversion, "'x' is not a valid floating point value");
    EXPECT_EQ(failure.quantity(), "");
}
