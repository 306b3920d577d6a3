// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

#include "cli/command_line.h"
#include "solver/numeric_model/solver_state.h"
#include "support/separator_scope.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using namespace velmora;

namespace {

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

CommandRun RunCommand(std::vector<std::string_view> args, std::string input = "") {
    InitFloatingPoint();
    // A --separator option changes the separator for the rest of the process.
    const SeparatorScope point('.');
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = cli::RunCommandLine(args, in, out, err);
    return {status, out.str(), err.str()};
}

} // namespace

TEST(CommandLine, PrintsEachResultInTheOrderWritten) {
    const CommandRun run = RunCommand({"ang-h", "O=3", "A=4"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "ANG = 36.869897645844\nH = 5\n");
    EXPECT_EQ(run.err, "");
}

TEST(CommandLine, FailureFlushesWrittenResultsAndShowsTheMessage) {
    const CommandRun overflow = RunCommand({"ang-h", "O=1e20", "A=1e20"});
    EXPECT_EQ(overflow.status, 1);
    EXPECT_EQ(overflow.out, "ANG = 45\n");
    EXPECT_EQ(overflow.err, "velmora-solve: H: Floating point overflow.\n");

    const CommandRun missing = RunCommand({"a", "H=5", "O=3"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "velmora-solve: Ang: '' is not a valid floating point value.\n");
}

// The message stays the window's; the quantity beside it is the input being
// read or stored, or the result being computed, when the failure arose.
TEST(CommandLine, FailureNamesTheQuantityItCameFrom) {
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        // An input the formula does not use is still read, in its turn.
        {{"h", "O=3", "A=4"}, "Ang: '' is not a valid floating point value."},
        {{"h", "O=x", "A=4"}, "O: 'x' is not a valid floating point value."},
        {{"a-o", "H=5", "Ang=3 0"}, "Ang: '3 0' is not a valid floating point value."},
        // Storing an input beyond the single range: the first, then the last
        // one read, which no field access separates from the computation.
        {{"ang-h", "O=1E39", "A=4"}, "O: Floating point overflow."},
        {{"h", "O=1e39", "Ang=x", "A=4"}, "O: Floating point overflow."},
        {{"h", "O=3", "Ang=0", "A=3.4028236e38"}, "A: Floating point overflow."},
        // Just inside the single range: the input is stored, A² overflows.
        {{"h", "O=3", "Ang=0", "A=3.4028235e38"}, "H: Floating point overflow."},
        {{"h", "O=3e38", "Ang=0", "A=3e38"}, "H: Floating point overflow."},
        // The first result, the second after the first was written.
        {{"ang-o", "H=1e20", "A=1"}, "ANG: Floating point overflow."},
        {{"ang-h", "O=1e20", "A=1e20"}, "H: Floating point overflow."},
        {{"ang", "H=1", "A=0", "O=0"}, "ANG: Invalid floating point operation."},
        {{"h-a", "O=1", "Ang=0"}, "H: Floating point division by zero."},
    };
    for (const auto& [args, message] : cases) {
        const CommandRun run = RunCommand(args);
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_EQ(run.err, "velmora-solve: " + message + "\n") << args[0];
    }
}

TEST(CommandLine, TextsArePassedExactlyAndSplitAtTheFirstEquals) {
    const CommandRun spaced = RunCommand({"h", "O= 3 ", "A=4", "Ang=0"});
    EXPECT_EQ(spaced.out, "H = 5\n");
    const CommandRun equals = RunCommand({"h", "O=3=4", "A=4", "Ang=0"});
    EXPECT_EQ(equals.err, "velmora-solve: O: '3=4' is not a valid floating point value.\n");
}

TEST(CommandLine, SeparatorOption) {
    const CommandRun comma = RunCommand({"--separator", ",", "a-o", "H=5", "Ang=30"});
    EXPECT_EQ(comma.out, "A = 4,33012701892219\nO = 2,5\n");
    for (std::string_view bad : {"", "..", "5", "+", "-", "e", "E", " ", "\t", "\x7F", "ñ"}) {
        const CommandRun run = RunCommand({"--separator", bad, "ang"});
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.err.find("Usage:"), std::string::npos);
    }
}

TEST(CommandLine, WrongUsageExitsTwo) {
    const std::vector<std::vector<std::string_view>> cases = {
        {},
        {"nope"},
        {"ang-h", "H=1"},        // not an input of that panel
        {"ang-h", "o=3"},        // letters are case-sensitive
        {"ang-h", "O=1", "O=2"}, // given twice
        {"ang-h", "O"},          // no "="
        {"--frobnicate", "ang"},
        {"--separator"},
        {"--batch", "ang"},
    };
    for (const auto& args : cases) {
        const CommandRun run = RunCommand(args);
        EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Usage:"), std::string::npos);
    }
}

// --arithmetic chooses the model a run computes on. Each model has its own
// working record (solverState), so a run shows which model it ran on by the
// record it stored its inputs in: the program's default model is the one
// this test sees as velmora::solverState.
TEST(CommandLine, ArithmeticOptionRunsTheModelItNames) {
    const std::pair<std::vector<std::string_view>, std::string_view> runs[] = {
        {{"ang-h", "O=3", "A=4"}, ""},
        {{"--batch"}, R"({"op":"ang-h","O":"3","A":"4"})"},
    };
#if VELMORA_COMMAND_HAS_X87
    const std::string_view defaultModel = "x87";
    const std::vector<std::string_view> otherModels = {"portable"};
#else
    const std::string_view defaultModel = "portable";
    const std::vector<std::string_view> otherModels;
#endif
    for (const auto& [args, input] : runs) {
        for (std::string_view model : otherModels) {
            std::vector<std::string_view> chosen = {"--arithmetic", model};
            chosen.insert(chosen.end(), args.begin(), args.end());
            solverState.inputO = -1;
            const CommandRun run = RunCommand(chosen, std::string(input));
            EXPECT_EQ(run.status, 0) << model << ' ' << args[0];
            EXPECT_NE(run.out.find("36.869897645844"), std::string::npos) << run.out;
            EXPECT_EQ(solverState.inputO, -1) << model << " ran on the default model";
        }
        std::vector<std::string_view> chosen = {"--arithmetic", defaultModel};
        chosen.insert(chosen.end(), args.begin(), args.end());
        solverState.inputO = -1;
        const CommandRun run = RunCommand(chosen, std::string(input));
        EXPECT_EQ(run.status, 0) << args[0];
        EXPECT_EQ(solverState.inputO, 3) << defaultModel << " did not run on the default model";
    }
}

TEST(CommandLine, ArithmeticOptionRefusesWhatItCannotRun) {
    const std::pair<std::vector<std::string_view>, std::string_view> cases[] = {
        {{"--arithmetic"}, "--arithmetic needs a model: x87 or portable"},
        {{"--arithmetic", "", "ang"}, "the arithmetic must be x87 or portable, not ''"},
        {{"--arithmetic", "X87", "ang"}, "the arithmetic must be x87 or portable, not 'X87'"},
        {{"--arithmetic", "ang", "H=1"}, "the arithmetic must be x87 or portable, not 'ang'"},
        {{"--arithmetic", "portable ", "--batch"},
         "the arithmetic must be x87 or portable, not 'portable '"},
#if !VELMORA_COMMAND_HAS_X87
        // A script asking for the x87 where there is none learns it, not
        // quietly another arithmetic's digits.
        {{"--arithmetic", "x87", "ang-h", "O=3", "A=4"},
         "this velmora-solve has no x87 arithmetic (only builds for x86 processors hold it); "
         "--arithmetic portable gives the same digits as on any other machine"},
        {{"--arithmetic", "x87", "--batch"}, "this velmora-solve has no x87 arithmetic"},
#endif
    };
    for (const auto& [args, problem] : cases) {
        const CommandRun run = RunCommand(args, R"({"op":"ang-h","O":"3","A":"4"})");
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_EQ(run.out, "") << args.back();
        EXPECT_TRUE(run.err.starts_with("velmora-solve: " + std::string(problem))) << run.err;
        EXPECT_NE(run.err.find("Usage:"), std::string::npos);
    }
}

TEST(CommandLine, HelpGoesToStandardOutput) {
    const CommandRun run = RunCommand({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Usage: velmora-solve"), std::string::npos);
    EXPECT_NE(run.out.find("\n  ang-h  O A      ->  ANG, H\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nEvery input of the row is read, in the order shown, even where the\n"
                           "formula does not use it"),
              std::string::npos)
        << run.out;
    // What --arithmetic is for, and the models this build holds.
    EXPECT_NE(run.out.find("portable gives\nthe same digits on every machine"), std::string::npos)
        << run.out;
#if VELMORA_COMMAND_HAS_X87
    EXPECT_NE(run.out.find("\nHere: x87 (the default), portable.\n"), std::string::npos) << run.out;
#else
    EXPECT_NE(run.out.find("\nHere: portable (the default).\n"), std::string::npos) << run.out;
#endif
    EXPECT_EQ(run.err, "");
}

// What the shell completion reads: each operation and its inputs in reading
// order.
TEST(CommandLine, ListOperationsGivesEachOperationsInputs) {
    const CommandRun run = RunCommand({"--list-operations"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "ang H A O\n"
                       "a H Ang O\n"
                       "o H Ang A\n"
                       "h O Ang A\n"
                       "ang-h O A\n"
                       "ang-o H A\n"
                       "ang-a H O\n"
                       "h-o A Ang\n"
                       "h-a O Ang\n"
                       "a-o H Ang\n");
    EXPECT_EQ(run.err, "");
}
