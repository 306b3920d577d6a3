// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The result texts that the tests, the README and the man pages hold, for
// cases whose formulas go through transcendental steps (sine, cosine,
// arctangent, and the power behind every square root). The x87's own
// transcendental instructions are within one unit in the last place, not
// correctly rounded, and processor models differ in which results they round
// the other way. So each case runs here on the portable model once with the
// correctly rounded results and then with every combination of those results
// moved one unit up or down: every run must give the expected texts, which
// then cannot depend on the processor that computes them.
#include "failure/failure.h"
#include "solver/number_text/decimal_separator.h"
#include "solver/numeric_model/solver_state.h"
#include "solver/operations/operations.h"
#include "support/fake_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace portable = velmora::portable;
using velmora::ExtendedBits;

// The moves given to the transcendental results of one run, one per result
// in the order the steps run: -1 one unit toward zero, 0 none, +1 one unit
// away from zero.
struct Moves {
    std::vector<int> planned;
    std::size_t results = 0; // results seen in the run
};

Moves moves;

portable::Extended MovedOneUnit(portable::Extended value, int direction) {
    ExtendedBits bits = value.bits();
    if (direction == 0 || bits.isInfinityOrNan() || bits.significand == 0) {
        return value;
    }
    constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
    if (direction > 0) {
        if (++bits.significand == 0) {
            bits.significand = kLeadingBit;
            ++bits.signAndExponent;
        }
    } else if (bits.significand == kLeadingBit && bits.biasedExponent() > 1) {
        bits.significand = ~std::uint64_t{0};
        --bits.signAndExponent;
    } else {
        --bits.significand;
    }
    return portable::Extended(bits);
}

portable::Extended MoveResult(portable::Extended result) {
    const std::size_t index = moves.results++;
    return MovedOneUnit(result, index < moves.planned.size() ? moves.planned[index] : 0);
}

struct CaseRun {
    std::vector<std::pair<std::string, std::string>> writes;
    std::string failure;
    std::size_t transcendentalResults = 0;
};

CaseRun RunCase(const velmora::Operation& operation, const std::vector<std::string>& inputs,
                std::vector<int> planned) {
    moves = Moves{std::move(planned)};
    FakeFields fields;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        fields.Put(operation.inputFields()[i].field, inputs[i]);
    }
    CaseRun run;
    try {
        operation.run(fields);
    } catch (const velmora::Failure& failure) {
        run.failure = failure.message();
        velmora::InitFloatingPoint();
    }
    run.writes = std::move(fields.writes);
    run.transcendentalResults = moves.results;
    return run;
}

struct ExpectedCase {
    const char* command;
    std::vector<std::string> inputs; // in reading order
    std::vector<std::string> texts;  // the results in writing order
    const char* failure;             // nullptr: none
};

// Inputs in each operation's reading order: ang H A O, a H Ang O, o H Ang A,
// h O Ang A, ang-h O A, ang-o H A, ang-a H O, h-o A Ang, h-a O Ang, a-o H Ang.
const std::vector<ExpectedCase>& Cases() {
    static const std::vector<ExpectedCase> cases = {
        {"ang", {"5", "4", "3"}, {"36.869897645844"}, nullptr},
        {"ang", {"5", "4", "-3"}, {"-36.869897645844"}, nullptr},
        {"a", {"5", "1", "3"}, {"4"}, nullptr},
        {"o", {"5", "1", "4"}, {"3"}, nullptr},
        {"h", {"3", "1", "4"}, {"5"}, nullptr},
        {"h", {"0", "0", "5.1"}, {"5.09999983544443"}, nullptr},
        {"ang-h", {"3", "4"}, {"36.869897645844", "5"}, nullptr},
        {"ang-h", {"1e20", "1e20"}, {"45"}, "Floating point overflow"},
        {"ang-o", {"5", "4"}, {"36.869897645844", "3"}, nullptr},
        {"ang-a", {"5", "3"}, {"36.869897645844", "4"}, nullptr},
        {"h-o", {"4", "45"}, {"5.65685424949238", "4"}, nullptr},
        {"h-o", {"4", "90"}, {"-1.47573952589676E20", "-1.47573952589676E20"}, nullptr},
        {"h-a", {"3", "30"}, {"6", "5.19615242270663"}, nullptr},
        {"a-o", {"5", "30"}, {"4.33012701892219", "2.5"}, nullptr},
        {"a-o", {"5.5", "30"}, {"4.76313972081441", "2.75"}, nullptr},
    };
    return cases;
}

// The next combination of moves, counting in base three from all -1 to all
// +1; false after the last.
bool NextCombination(std::vector<int>& planned) {
    for (int& move : planned) {
        if (move < 1) {
            ++move;
            return true;
        }
        move = -1;
    }
    return false;
}

std::string Describe(const ExpectedCase& c, const std::vector<int>& planned) {
    std::string text = c.command;
    for (const std::string& input : c.inputs) {
        text += " \"" + input + "\"";
    }
    text += ", results moved:";
    for (int move : planned) {
        text += ' ' + std::to_string(move);
    }
    return text;
}

class ExpectedTexts : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::SetDecimalSeparator('.');
        velmora::InitFloatingPoint();
        portable::transcendentalResultHook = MoveResult;
    }
    void TearDown() override { portable::transcendentalResultHook = nullptr; }
};

TEST_F(ExpectedTexts, HoldWhateverWayTheTranscendentalStepsRound) {
    for (const ExpectedCase& c : Cases()) {
        const velmora::Operation* operation = velmora::FindOperation(c.command);
        ASSERT_NE(operation, nullptr) << c.command;
        const CaseRun correct = RunCase(*operation, c.inputs, {});
        // Every case here goes through at least one transcendental step, or
        // it would prove nothing.
        ASSERT_GT(correct.transcendentalResults, 0u) << c.command;
        std::vector<int> planned(correct.transcendentalResults, -1);
        do {
            const CaseRun run = RunCase(*operation, c.inputs, planned);
            EXPECT_EQ(run.transcendentalResults, correct.transcendentalResults)
                << Describe(c, planned);
            EXPECT_EQ(run.failure, c.failure ? c.failure : "") << Describe(c, planned);
            ASSERT_EQ(run.writes.size(), c.texts.size()) << Describe(c, planned);
            for (std::size_t i = 0; i < c.texts.size(); ++i) {
                EXPECT_EQ(run.writes[i].second, c.texts[i]) << Describe(c, planned);
            }
        } while (NextCombination(planned));
    }
}

// The moves are real: one unit either way crosses the exponent where it
// must, and on a case that the x87 of some processors does answer otherwise
// (the root of 94.21 held as single), some combination changes the text.
TEST_F(ExpectedTexts, MovingAResultCanChangeAText) {
    const portable::Extended one(1.0);
    const ExtendedBits below = MovedOneUnit(one, -1).bits();
    EXPECT_EQ(below.significand, ~std::uint64_t{0});
    EXPECT_EQ(below.biasedExponent(), one.bits().biasedExponent() - 1);
    const ExtendedBits back = MovedOneUnit(portable::Extended(below), 1).bits();
    EXPECT_EQ(back.significand, one.bits().significand);
    EXPECT_EQ(back.signAndExponent, one.bits().signAndExponent);

    const velmora::Operation* operation = velmora::FindOperation("ang-h");
    ASSERT_NE(operation, nullptr);
    const std::vector<std::string> inputs = {"0", "94.21"};
    const CaseRun correct = RunCase(*operation, inputs, {});
    ASSERT_EQ(correct.writes.size(), 2u);
    bool changed = false;
    std::vector<int> planned(correct.transcendentalResults, -1);
    do {
        changed |= RunCase(*operation, inputs, planned).writes.at(1) != correct.writes[1];
    } while (NextCombination(planned));
    EXPECT_TRUE(changed) << "H = " << correct.writes[1].second;
}

} // namespace
