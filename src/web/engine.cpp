// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The web page's engine: velmora-solve's batch answers and its table of the
// ten operations, offered to JavaScript. The page sends each click as one
// batch case and writes the answer's results into the fields the table names,
// so the browser runs exactly the code the command runs, on the portable
// arithmetic.
#include "cli/arithmetic_options.h"
#include "cli/batch.h"
#include "cli/command_line.h"
#include "solver/number_text/decimal_separator.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;

const velmora::cli::SolverEntryPoints& Solver() {
    static const velmora::cli::SolverEntryPoints& solver =
        []() -> const velmora::cli::SolverEntryPoints& {
        const velmora::cli::SolverEntryPoints& solver = velmora::cli::DefaultSolver();
        solver.initFloatingPoint();
        return solver;
    }();
    return solver;
}

// The text a call hands to JavaScript, which copies it before the next call.
const char* Reply(std::string text) {
    static std::string reply;
    reply = std::move(text);
    return reply.c_str();
}

Json FieldsJson(std::span<const velmora::PanelField> fields) {
    Json list = Json::array();
    for (const velmora::PanelField& field : fields) {
        list.push_back({{"field", field.field}, {"quantity", field.quantity}});
    }
    return list;
}

} // namespace

extern "C" {

// One batch case in, its answer out: a JSON line each, as velmora-solve --batch.
EMSCRIPTEN_KEEPALIVE const char* velmora_answer(const char* line) {
    return Reply(velmora::cli::AnswerCase(line, Solver()));
}

// The same for a line given by its bytes, which may hold a NUL or bytes that
// are no UTF-8, as a batch file may.
EMSCRIPTEN_KEEPALIVE const char* velmora_answer_bytes(const char* line, std::size_t size) {
    return Reply(velmora::cli::AnswerCase({line, size}, Solver()));
}

// The ten operations in button order: command, button, panel, and the fields
// each reads and writes, with their quantities.
EMSCRIPTEN_KEEPALIVE const char* velmora_operations() {
    Json table = Json::array();
    for (const velmora::Operation& operation : Solver().operations()) {
        table.push_back({{"command", operation.command},
                         {"button", operation.button},
                         {"panel", operation.panel},
                         {"inputs", FieldsJson(operation.inputFields())},
                         {"results", FieldsJson(operation.resultFields())}});
    }
    return Reply(table.dump());
}

// Sets the separator both conversions use, by its character code; false
// (and "." kept) for a character that cannot be one, by --separator's rule.
EMSCRIPTEN_KEEPALIVE bool velmora_set_decimal_separator(int code) {
    const char character = static_cast<char>(code);
    const std::optional<char> separator =
        code > 0 && code < 0x80 ? velmora::cli::SeparatorFromOption({&character, 1}) : std::nullopt;
    velmora::SetDecimalSeparator(separator.value_or('.'));
    return separator.has_value();
}

// The tools this engine was compiled with, for the page's credits.
EMSCRIPTEN_KEEPALIVE const char* velmora_built_with() {
    std::string clang = __clang_version__; // "14.0.6 " on Debian 12
    clang.erase(clang.find_last_not_of(' ') + 1);
    return Reply("Emscripten " + std::to_string(__EMSCRIPTEN_major__) + "." +
                 std::to_string(__EMSCRIPTEN_minor__) + "." + std::to_string(__EMSCRIPTEN_tiny__) +
                 " (clang " + clang + ")");
}

} // extern "C"
