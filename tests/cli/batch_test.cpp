// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

#include "cli/batch.h"
#include "cli/command_line.h"
#include "solver/numeric_model/arithmetic.h"
#include "solver/numeric_model/solver_state.h"
#include "solver/operations/operations.h"
#include "support/separator_scope.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>
#include <sstream>

using velmora::cli::AnswerCase;

namespace {

// A failure names a quantity of its case's operation: a conversion failure
// the input whose text it quotes, a fault in a formula the first result not
// written. (A fault in storing an input names that input.)
void ExpectFailureNamesItsQuantity(const nlohmann::json& request, const nlohmann::json& answer) {
    const auto& failure = answer["failure"].get_ref<const std::string&>();
    // An ASSERT leaves only this function, so after a failed check the caller's loop still goes on
    // to the next answer.
    ASSERT_TRUE(answer.contains("quantity")) << answer;
    const auto& quantity = answer["quantity"].get_ref<const std::string&>();
    // Dereferenced unchecked: an unknown operation is answered with "error", so a request whose
    // answer has "failure" named one from the table.
    const velmora::Operation& operation = *velmora::FindOperation(request["op"].get<std::string>());

    const std::string notANumber = "' is not a valid floating point value.";
    if (failure.ends_with(notANumber)) {
        ASSERT_TRUE(request.contains(quantity)) << answer;
        EXPECT_EQ(failure, "'" + request[quantity].get<std::string>() + notANumber) << answer;
        return;
    }
    const auto inputs = operation.inputFields();
    const auto results = operation.resultFields();
    // Input and result names share one key but differ at least in case ("Ang" is read, "ANG" is
    // written), so an exact match tells which side failed.
    if (std::any_of(inputs.begin(), inputs.end(),
                    [&](const auto& input) { return input.quantity == quantity; })) {
        EXPECT_EQ(failure, "Floating point overflow.") << answer;
        return;
    }
    const auto named = std::find_if(results.begin(), results.end(), [&](const auto& result) {
        return result.quantity == quantity;
    });
    ASSERT_NE(named, results.end()) << answer;
    // Compares positions in the row: results before the named one must be in the answer, the named
    // one and those after it must not. For ang-h failing at H, ANG is present and H is absent.
    for (auto result = results.begin(); result != results.end(); ++result) {
        EXPECT_EQ(answer.contains(std::string(result->quantity)), result < named) << answer;
    }
}

} // namespace

class BatchTest : public ::testing::Test {
protected:
    // Runs before each test, so none depends on the floating-point state an earlier one left.
    void SetUp() override { velmora::InitFloatingPoint(); }

    // Built before SetUp and kept for the whole test, since both the texts read, such as "7.25",
    // and the digits expected use a point.
    const SeparatorScope point_{'.'};
};

TEST_F(BatchTest, AnswersValidCases) {
    // Answers are compared as whole strings, so key order counts: id, results as written, failure,
    // quantity, wherever the request put its keys. With O and A at 1e20 the angle is 45, but the
    // squares reach 1e40, beyond a single's 3.4e38, so H overflows after ANG is written. A missing
    // input reads as empty text.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"op":"ang-h","O":"3","A":"4"})", R"({"ANG":"36.869897645844","H":"5"})"},
        {R"({"A":"4","O":"3","op":"ang-h","id":"t1"})",
         R"({"id":"t1","ANG":"36.869897645844","H":"5"})"},
        {R"({"id":17,"op":"ang-h","O":"1e20","A":"1e20"})",
         R"({"id":17,"ANG":"45","failure":"Floating point overflow.","quantity":"H"})"},
        {R"({"op":"a","H":"5","O":"3"})",
         R"({"failure":"'' is not a valid floating point value.","quantity":"Ang"})"},
        {R"({"op":"h","O":"\u0000<b>\"\\\t","A":"4","Ang":"0"})",
         R"({"failure":"'\u0000<b>\"\\\t' is not a valid floating point value.","quantity":"O"})"},
        {R"({"op":"h","O":"ñ€😀","A":"4","Ang":"0"})",
         R"({"failure":"'ñ€😀' is not a valid floating point value.","quantity":"O"})"},
    };
    for (const auto& [line, answer] : cases) {
        EXPECT_EQ(AnswerCase(line), answer) << line;
    }
}

TEST_F(BatchTest, InvalidLinesGetAnErrorAndNoRawBytes) {
    // The last line needs its explicit length: built from the literal alone, the string would end
    // at the NUL and leave a well-formed object.
    const std::string lines[] = {
        "",
        "   ",
        "{",
        "[1,2]",
        "\"op\"",
        R"({"O":"3"})",
        R"({"op":3})",
        R"({"op":"nope"})",
        R"({"op":"ang","Q":"1"})",
        R"({"op":"ang","o":"1"})",
        R"({"op":"ang","H":1})",
        R"({"op":"ang","H":"1","H":"2"})",
        R"({"op":"ang","id":[1]})",
        R"({"op":"ang","id":1e400,"H":"5","A":"4","O":"3"})", // beyond a double
        "{\"op\":\"ang\",\"H\":\"\xFF\xFE\"}",                // not UTF-8
        std::string("{\"op\":\"ang\"}\0garbage", 21),
    };
    for (const std::string& line : lines) {
        const std::string answer = AnswerCase(line);
        // The parser throws on bytes that are not UTF-8, so an answer echoing \xFF raw would fail
        // here.
        const auto parsed = nlohmann::json::parse(answer); // valid UTF-8 JSON
        ASSERT_TRUE(parsed.contains("error")) << answer;
        EXPECT_EQ(parsed.size(), 1u) << answer;
    }
}

TEST_F(BatchTest, HundredThousandRandomCasesAreEachAnswered) {
    const auto operations = velmora::Operations();
    // The fixed seed, used with plain remainders rather than a library distribution, gives the
    // same cases on every platform.
    std::mt19937_64 random(12);
    // Pieces are pasted between JSON quotes as they are, so those needing an escape already carry
    // it.
    const std::string pieces[] = {"3", "4",  "5",   ".",    "e",    "-",       "1e20",
                                  "0", "90", " ",   "abc",  "1e39", "\\u0000", "\\\"",
                                  "ñ", ",",  "\\t", "7.25", "1e-45"};
    std::ostringstream input;
    const int kCases = 100000;
    for (int n = 0; n < kCases; ++n) {
        const auto& op = operations[random() % operations.size()];
        // About one line in ten is malformed: a number where a text belongs, or a bracket never
        // closed. It carries no id and must get an "error".
        if (random() % 10 == 0) {
            input << "{\"op\":\"" << op.command << "\",\"" << (random() % 2 ? "H" : "Q")
                  << "\":" << (random() % 2 ? "1" : "[") << "}\n";
            continue;
        }
        input << "{\"id\":" << n << ",\"op\":\"" << op.command << "\"";
        for (const auto& field : op.inputFields()) {
            std::string text;
            // Counts down to 0 inclusive, so a text has one to four pieces and is never empty.
            for (int k = static_cast<int>(random() % 4); k >= 0; --k) {
                text += pieces[random() % std::size(pieces)];
            }
            input << ",\"" << field.quantity << "\":\"" << text << "\"";
        }
        input << "}\n";
    }
    std::istringstream in(input.str());
    std::ostringstream out;
    // Malformed lines and failed cases do not change the status.
    ASSERT_EQ(velmora::cli::RunBatch(in, out), 0);

    std::istringstream answers(out.str());
    std::istringstream requests(input.str());
    std::string line;
    std::string request;
    int count = 0;
    int failures = 0;
    // Reads both streams in step, pairing each answer with the request on the same line.
    while (std::getline(answers, line) && std::getline(requests, request)) {
        const auto answer = nlohmann::json::parse(line);
        ASSERT_TRUE(answer.is_object());
        ASSERT_TRUE(answer.contains("error") || answer.contains("id")) << line;
        if (answer.contains("id")) {
            // Malformed lines advance the count too, so it equals the id only while no answer is
            // lost, added or moved.
            ASSERT_EQ(answer["id"].get<int>(), count) << line;
        }
        if (answer.contains("failure")) {
            ExpectFailureNamesItsQuantity(nlohmann::json::parse(request), answer);
            ++failures;
        }
        ++count;
    }
    EXPECT_EQ(count, kCases);
    // Without a single failure the quantity check above would never have run.
    EXPECT_GT(failures, 0);
    // The many faults on the way must leave the control word as the program set it.
    EXPECT_EQ(velmora::fpu::Unit::ControlWord(), velmora::fpu::kControlWord);
}
