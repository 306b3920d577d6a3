// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

#include "cli/command_line.h"

#include "cli/arithmetic_options.h"
#include "cli/batch.h"
#include "cli/panel_fields.h"
#include "cli/solve.h"
#include "solver/number_text/decimal_separator.h"
#include "version.h"

#include <optional>
#include <ostream>
#include <string>

namespace velmora::cli {

namespace {

// The operations part of the help, one line each, from the operations table.
std::string OperationLines() {
    std::string lines;
    for (const Operation& operation : DefaultSolver().operations()) {
        // Appended piece by piece: see Quoted() below on GCC 12 and -Wrestrict.
        std::string line = "  ";
        // The width of 9 counts the two-space indent, so "  ang-h" gets two spaces after it.
        // resize() also cuts, so a command needs at most six characters to keep a space before its
        // inputs.
        line.append(operation.command).resize(9, ' ');
        for (const PanelField& input : operation.inputFields()) {
            line.append(input.quantity).append(1, ' ');
        }
        // Pads the inputs to column 18 so that the arrows line up. For ang-h, "  ang-h  O A " is
        // 13 characters long and gains five spaces.
        line.resize(18, ' ');
        line.append("->  ");
        for (const PanelField& result : operation.resultFields()) {
            // The address, not the value, tells the first result from the others, so the comma
            // goes before each result except the first.
            if (&result != &operation.resultFields().front()) {
                line.append(", ");
            }
            line.append(result.quantity);
        }
        lines.append(line).append(1, '\n');
    }
    return lines;
}

// The models this build holds, for the help: "Here: x87 (the default), portable."
std::string ModelsLine() {
    const std::span<const ArithmeticOption> models = ArithmeticOptions();
    std::string line = "Here: ";
    // The front entry is printed without a null check because DefaultSolver() dereferences the
    // same entry: the table must start with a model that is built.
    line.append(models.front().name).append(" (the default)");
    for (const ArithmeticOption& model : models.subspan(1)) {
        // A model can be listed without a solver. In a build without the x87 it is skipped here,
        // and the line reads "Here: portable (the default)."
        if (model.solver != nullptr) {
            line.append(", ").append(model.name);
        }
    }
    return line.append(".\n");
}

// Joins the fixed text with the operation rows and the list of built models, so those two parts
// follow their tables. The column widths are set in OperationLines().
const std::string& Usage() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls reuse the same text.
    static const std::string usage =
        std::string("Usage: velmora-solve [--separator C] [--arithmetic MODEL]\n"
                    "                     OPERATION [QUANTITY=TEXT]...\n"
                    "       velmora-solve [--separator C] [--arithmetic MODEL] --batch\n"
                    "       velmora-solve --help | --version | --list-operations\n"
                    "\n"
                    "Solves a right triangle as the panels of the Velmora window do.\n"
                    "\n"
                    "Operations, their inputs and their results (in the order written):\n")
            .append(OperationLines())
            .append("\n"
                    "Every input of the row is read, in the order shown, even where the\n"
                    "formula does not use it (h reads Ang), and a quantity not given reads as\n"
                    "an empty field, which is no number. TEXT is read exactly as given, with\n"
                    "the decimal separator of LC_NUMERIC unless --separator C sets it (one\n"
                    "printable ASCII character other than a digit, a sign, e, E or a space).\n"
                    "A failure names the quantity it came from: the input being read or the\n"
                    "result being computed. --batch reads one JSON case per line, such as\n"
                    "{\"op\":\"ang-h\",\"O\":\"3\",\"A\":\"4\"}, and writes one JSON answer "
                    "per line.\n"
                    "--list-operations prints each operation and its inputs, one per line.\n"
                    "\n"
                    "--arithmetic MODEL chooses the arithmetic: x87, the processor's x87 unit,\n"
                    "as the window computes (the default on x86 PCs), or portable, the same\n"
                    "80-bit steps in software. x87 processors of different models round a few\n"
                    "results the other way, one unit apart in the last digit; portable gives\n"
                    "the same digits on every machine, so that an answer key made on one PC\n"
                    "matches a student's made on another, and a grading script gives the same\n"
                    "verdict everywhere. Where there is no x87, portable is the only one.\n")
            .append(ModelsLine())
            .append("\n"
                    "Exit status: 0 done, 1 the operation failed, 2 wrong usage.\n");
    return usage;
}

// The operations and their inputs in reading order, one line each
// ("ang-h O A"), for shell completion and other scripts.
std::string OperationList() {
    std::string list;
    // Reads the default solver's table whatever --arithmetic chose, since the list is printed
    // while the options are still being read.
    for (const Operation& operation : DefaultSolver().operations()) {
        list.append(operation.command);
        for (const PanelField& input : operation.inputFields()) {
            list.append(1, ' ').append(input.quantity);
        }
        list.append(1, '\n');
    }
    return list;
}

// A name as the messages quote it. Built by appending: GCC 12 at -O3 reports a
// false overlap (-Wrestrict) in the inlined insert of "'" + std::string(...).
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '\'').append(text).append(1, '\'');
    return quoted;
}

// Writes the problem, a blank line and the whole help to err, then returns the usage exit code so
// that a caller can report and leave in one statement.
int UsageError(std::ostream& err, std::string_view problem) {
    err << "velmora-solve: " << problem << "\n\n" << Usage();
    return kExitUsage;
}

// The solver --arithmetic names, or nullptr after reporting why there is none.
const SolverEntryPoints* SolverFromOption(std::string_view name, std::ostream& err) {
    const ArithmeticOption* model = FindArithmeticOption(name);
    // An unknown name and a known model without a solver are told apart, because the second
    // deserves an explanation rather than a spelling hint. UsageError()'s exit code is dropped in
    // both cases: the caller sees nullptr and returns kExitUsage itself.
    if (model == nullptr) {
        UsageError(err, "the arithmetic must be x87 or portable, not " + Quoted(name));
        return nullptr;
    }
    if (model->solver == nullptr) {
        // Only the x87 can be missing: the portable model is in every build.
        UsageError(err, "this velmora-solve has no x87 arithmetic (only builds for x86 "
                        "processors hold it); --arithmetic portable gives the same digits as "
                        "on any other machine");
        return nullptr;
    }
    return model->solver;
}

// Checks and stores every QUANTITY=TEXT argument before solving, so a usage error leaves out
// untouched. Quantities may come in any order, and those left out are not reported here.
int RunOperation(const Operation& operation, std::span<const std::string_view> quantities,
                 std::ostream& out, std::ostream& err) {
    PanelFields fields(operation);
    for (std::string_view argument : quantities) {
        // Splits at the first equals sign only: "A=1=2" gives quantity A the text "1=2", and "A="
        // gives it an empty text.
        const std::size_t equals = argument.find('=');
        if (equals == std::string_view::npos) {
            return UsageError(err, "expected QUANTITY=TEXT, got " + Quoted(argument));
        }
        const std::string_view quantity = argument.substr(0, equals);
        // Must come before setInput(), which would silently replace the earlier text: with "O=3
        // O=4" the second argument is refused. An unknown quantity is never found here and falls
        // through to the next check.
        if (fields.hasInput(quantity)) {
            return UsageError(err, Quoted(quantity) + " is given twice");
        }
        if (!fields.setInput(quantity, argument.substr(equals + 1))) {
            return UsageError(err, Quoted(quantity) + " is not an input of " +
                                       Quoted(operation.command));
        }
    }

    // A failure does not discard the results written before it. They are printed first, and the
    // exit status tells the caller that the set may be incomplete.
    const std::optional<SolveFailure> failure = Solve(fields);
    for (const auto& [quantity, text] : fields.results()) {
        out << quantity << " = " << text << '\n';
    }
    // Flushed before anything goes to err, so that the results come ahead of the message when both
    // streams end up in the same place.
    out.flush();
    if (!failure) {
        return kExitSuccess;
    }
    err << "velmora-solve: ";
    // A failure may carry no quantity; the message then follows the program name directly, without
    // an empty "name: " part.
    if (!failure->quantity.empty()) {
        err << failure->quantity << ": ";
    }
    err << failure->message << '\n';
    return kExitFailure;
}

} // namespace

std::optional<char> SeparatorFromOption(std::string_view value) {
    // The size is in bytes, so a character that UTF-8 encodes in several bytes is refused here, as
    // is an empty value.
    if (value.size() != 1) {
        return std::nullopt;
    }
    const char c = value[0];
    // The lower bound drops the space and control characters, and the upper one drops DEL. A byte
    // of 0x80 or more fails one of the two, whether char is signed or not.
    const bool printable = c > ' ' && c < 0x7F;
    const bool numberCharacter =
        (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E';
    if (!printable || numberCharacter) {
        return std::nullopt;
    }
    return c;
}

int RunCommandLine(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    std::size_t next = 0;
    bool batch = false;
    const SolverEntryPoints* solver = &DefaultSolver();
    // Options are recognized only before the operation: the first argument without a leading "--"
    // ends the loop. In "ang-h --batch" the second word is therefore taken as a QUANTITY=TEXT
    // argument and refused.
    while (next < args.size() && args[next].starts_with("--")) {
        const std::string_view option = args[next++];
        // This option and the next two answer as soon as they are reached, so later arguments go
        // unchecked, while a wrong option before them is still reported.
        if (option == "--help") {
            out << Usage();
            return kExitSuccess;
        }
        if (option == "--version") {
            out << "velmora-solve " << kVersion << '\n';
            return kExitSuccess;
        }
        if (option == "--list-operations") {
            out << OperationList();
            return kExitSuccess;
        }
        if (option == "--batch") {
            // Only noted here, so that options after --batch still take effect before the first
            // case is read.
            batch = true;
        } else if (option == "--separator") {
            if (next == args.size()) {
                return UsageError(err, "--separator needs a character");
            }
            // Takes the next argument whatever it looks like: in "--separator --batch" the value
            // is "--batch", which is refused for its length.
            const std::optional<char> separator = SeparatorFromOption(args[next++]);
            if (!separator) {
                return UsageError(err, "the separator must be one printable ASCII character "
                                       "other than a digit, a sign, e, E or a space");
            }
            SetDecimalSeparator(*separator);
        } else if (option == "--arithmetic") {
            if (next == args.size()) {
                return UsageError(err, "--arithmetic needs a model: x87 or portable");
            }
            // When the option is repeated, the last model wins, though each name is checked as it
            // is read.
            solver = SolverFromOption(args[next++], err);
            if (solver == nullptr) {
                return kExitUsage;
            }
        } else {
            return UsageError(err, "unknown option " + Quoted(option));
        }
    }

    if (batch) {
        if (next != args.size()) {
            return UsageError(err, "--batch takes its cases from standard input");
        }
        // Called only once the options are finished, because the model is not settled until then,
        // and before any case is solved.
        solver->initFloatingPoint();
        return RunBatch(in, out, *solver);
    }
    if (next == args.size()) {
        return UsageError(err, "no operation given");
    }
    // Looked up in the chosen solver's own table, so the operation that runs belongs to the same
    // model as the floating-point setup below.
    const Operation* operation = solver->findOperation(args[next]);
    if (operation == nullptr) {
        return UsageError(err, "unknown operation " + Quoted(args[next]));
    }
    solver->initFloatingPoint();
    return RunOperation(*operation, args.subspan(next + 1), out, err);
}

} // namespace velmora::cli
