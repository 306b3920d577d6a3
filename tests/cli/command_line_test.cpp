#include "command_line.h"
#include "numeric_model.h"
#include "separator_scope.h"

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
    EXPECT_EQ(overflow.err, "Floating point overflow.\n");

    const CommandRun missing = RunCommand({"a", "H=5", "O=3"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "'' is not a valid floating point value.\n");
}

TEST(CommandLine, TextsArePassedExactlyAndSplitAtTheFirstEquals) {
    const CommandRun spaced = RunCommand({"h", "O= 3 ", "A=4", "Ang=0"});
    EXPECT_EQ(spaced.out, "H = 5\n");
    const CommandRun equals = RunCommand({"h", "O=3=4", "A=4", "Ang=0"});
    EXPECT_EQ(equals.err, "'3=4' is not a valid floating point value.\n");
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

TEST(CommandLine, HelpGoesToStandardOutput) {
    const CommandRun run = RunCommand({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Usage: velmora-solve"), std::string::npos);
    EXPECT_NE(run.out.find("\n  ang-h  O A      ->  ANG, H\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}
