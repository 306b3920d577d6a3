// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

#include "cli/batch.h"

#include "cli/command_line.h"
#include "cli/panel_fields.h"
#include "cli/solve.h"

#include <nlohmann/json.hpp>

#include <istream>
#include <ostream>
#include <set>

namespace velmora::cli {

namespace {

using Json = nlohmann::ordered_json;

// A line that is not a case; the message names no raw input bytes, so the
// answer is always valid UTF-8.
struct BadCase {
    std::string message;
};

std::string Answer(const Json& answer) {
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ErrorAnswer(const std::string& message) {
    Json answer = Json::object();
    answer["error"] = message;
    return Answer(answer);
}

// Parses the line, refusing a key that appears twice in the case object
// (the JSON library would otherwise keep only the last one).
Json ParseCase(std::string_view line) {
    bool repeated = false;
    std::string repeatedKey;
    std::set<std::string, std::less<>> keys;
    auto watchKeys = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::key && depth == 1) {
            const auto& key = parsed.get_ref<const std::string&>();
            if (!keys.insert(key).second && !repeated) {
                repeated = true;
                repeatedKey = key;
            }
        }
        return true;
    };
    // The JSON library takes a raw NUL byte for the end of its input, which
    // would accept whatever stands before it.
    if (const auto nul = line.find('\0'); nul != std::string_view::npos) {
        throw BadCase{"invalid JSON at byte " + std::to_string(nul + 1) +
                      ": a raw NUL byte (write it as \\u0000)"};
    }
    Json parsed;
    try {
        parsed = Json::parse(line.begin(), line.end(), watchKeys);
    } catch (const Json::parse_error& e) {
        throw BadCase{"invalid JSON at byte " + std::to_string(e.byte)};
    } catch (const Json::out_of_range&) {
        // A well-formed number too large for a double, such as 1e400.
        throw BadCase{"invalid JSON: a number out of range"};
    }
    if (!parsed.is_object()) {
        throw BadCase{"a case must be a JSON object"};
    }
    if (repeated) {
        throw BadCase{"\"" + repeatedKey + "\" is given twice"};
    }
    return parsed;
}

const Operation& CaseOperation(const Json& request, const SolverEntryPoints& solver) {
    const auto op = request.find("op");
    if (op == request.end()) {
        throw BadCase{"missing \"op\""};
    }
    if (!op->is_string()) {
        throw BadCase{"\"op\" must be a string"};
    }
    const Operation* operation = solver.findOperation(op->get_ref<const std::string&>());
    if (operation == nullptr) {
        throw BadCase{"unknown operation \"" + op->get<std::string>() + "\""};
    }
    return *operation;
}

void SetInputs(const Json& request, const Operation& operation, PanelFields& fields) {
    for (const auto& [key, value] : request.items()) {
        if (key == "op" || key == "id") {
            continue;
        }
        if (!value.is_string()) {
            throw BadCase{"\"" + key + "\" must be a string"};
        }
        if (!fields.setInput(key, value.get_ref<const std::string&>())) {
            throw BadCase{"\"" + key + "\" is not an input of \"" + std::string(operation.command) +
                          "\""};
        }
    }
}

std::string AnswerValidCase(const Json& request, const SolverEntryPoints& solver) {
    const Operation& operation = CaseOperation(request, solver);
    Json answer = Json::object();
    if (const auto id = request.find("id"); id != request.end()) {
        if (!id->is_string() && !id->is_number()) {
            throw BadCase{"\"id\" must be a string or a number"};
        }
        answer["id"] = *id;
    }
    PanelFields fields(operation);
    SetInputs(request, operation, fields);

    const std::optional<SolveFailure> failure = Solve(fields);
    for (const auto& [quantity, text] : fields.results()) {
        answer[std::string(quantity)] = text;
    }
    if (failure) {
        answer["failure"] = failure->message;
        if (!failure->quantity.empty()) {
            answer["quantity"] = failure->quantity;
        }
    }
    return Answer(answer);
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

} // namespace

std::string AnswerCase(std::string_view line, const SolverEntryPoints& solver) {
    if (IsBlank(line)) {
        return ErrorAnswer("empty line");
    }
    try {
        return AnswerValidCase(ParseCase(line), solver);
    } catch (const BadCase& bad) {
        return ErrorAnswer(bad.message);
    }
}

int RunBatch(std::istream& in, std::ostream& out, const SolverEntryPoints& solver) {
    std::string line;
    while (std::getline(in, line)) {
        out << AnswerCase(line, solver) << '\n';
        // Answer as soon as the input pauses, so that a script can talk to
        // the command line by line.
        if (in.rdbuf()->in_avail() <= 0) {
            out.flush();
        }
    }
    out.flush();
    return out ? kExitSuccess : kExitFailure;
}

} // namespace velmora::cli
