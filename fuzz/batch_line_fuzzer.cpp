// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// One line of velmora-solve's batch mode, any bytes: the answer must be one
// line holding one JSON object, either {"error": text} alone or the case's
// id, the results the operation wrote (each a result text that reads back)
// and at most a failure message from the known ones, with the quantity it
// came from (an input of the operation for a text that is no number, an
// input or a result otherwise); a line that is a well-formed case never gets
// an error; and the x87 unit is left clean.
//
// Input: the line itself; the separator is ".".
#include "cli/batch.h"
#include "fuzz_checks.h"
#include "solver/number_text/decimal_separator.h"
#include "solver/number_text/number_text.h"
#include "solver/numeric_model/solver_state.h"
#include "solver/operations/operations.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>

using namespace velmora;
using namespace velmora::fuzz;
using Json = nlohmann::ordered_json;

namespace {

// A well-formed case: a JSON object without repeated keys whose "op" names
// an operation, whose "id" (if any) is a string or a number, and whose other
// members are strings naming inputs of that operation.
const Operation* WellFormedCase(std::string_view line) {
    if (line.find('\0') != std::string_view::npos) {
        return nullptr;
    }
    std::set<std::string> keys;
    bool repeated = false;
    const Json request = Json::parse(
        line.begin(), line.end(),
        [&](int depth, Json::parse_event_t event, Json& parsed) {
            if (event == Json::parse_event_t::key && depth == 1) {
                repeated |= !keys.insert(parsed.get<std::string>()).second;
            }
            return true;
        },
        false);
    if (request.is_discarded() || !request.is_object() || repeated) {
        return nullptr;
    }
    const auto op = request.find("op");
    if (op == request.end() || !op->is_string()) {
        return nullptr;
    }
    const Operation* operation = FindOperation(op->get<std::string>());
    if (operation == nullptr) {
        return nullptr;
    }
    for (const auto& [key, value] : request.items()) {
        if (key == "op") {
            continue;
        }
        if (key == "id") {
            if (!value.is_string() && !value.is_number()) {
                return nullptr;
            }
            continue;
        }
        bool isInput = false;
        for (const PanelField& input : operation->inputFields()) {
            isInput |= input.quantity == key;
        }
        if (!value.is_string() || !isInput) {
            return nullptr;
        }
    }
    return operation;
}

bool HasQuantity(std::span<const PanelField> fields, const std::string& quantity) {
    for (const PanelField& field : fields) {
        if (field.quantity == quantity) {
            return true;
        }
    }
    return false;
}

bool KnownFailure(const std::string& message) {
    static const std::set<std::string> kFaults = {"Invalid floating point operation.",
                                                  "Floating point division by zero.",
                                                  "Floating point overflow."};
    constexpr std::string_view kConversionEnd = "' is not a valid floating point value.";
    return kFaults.count(message) != 0 ||
           (message.size() >= kConversionEnd.size() + 1 && message.front() == '\'' &&
            message.ends_with(kConversionEnd));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitFloatingPoint();
    SetDecimalSeparator('.');
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    x87::Unit::ClearFlags();
    const std::string answer = velmora::cli::AnswerCase(line);
    CheckUnitState("AnswerCase");
    const std::string shown = Quoted(line) + " -> " + Quoted(answer);
    Require(answer.find('\n') == std::string::npos && answer.find('\r') == std::string::npos,
            "answer is more than one line", shown);
    const Json parsed = Json::parse(answer, nullptr, false);
    Require(!parsed.is_discarded() && parsed.is_object(), "answer is not one JSON object", shown);

    const Operation* operation = WellFormedCase(line);
    if (parsed.contains("error")) {
        Require(parsed.size() == 1 && parsed["error"].is_string(),
                "error answer with other members", shown);
        Require(operation == nullptr, "well-formed case answered with an error", shown);
        return 0;
    }
    Require(operation != nullptr, "malformed case answered without an error", shown);
    Require(parsed.contains("failure") == parsed.contains("quantity"),
            "a failure without its quantity, or a quantity without a failure", shown);
    for (const auto& [key, value] : parsed.items()) {
        if (key == "id") {
            continue;
        }
        Require(value.is_string(), "answer member that is not a string", shown);
        const std::string text = value.get<std::string>();
        if (key == "failure") {
            Require(KnownFailure(text), "unknown failure message", shown);
            continue;
        }
        if (key == "quantity") {
            const bool conversion = parsed["failure"].get<std::string>().front() == '\'';
            Require(HasQuantity(operation->inputFields(), text) ||
                        (!conversion && HasQuantity(operation->resultFields(), text)),
                    "failure named after no quantity of the operation that can cause it", shown);
            continue;
        }
        Require(HasQuantity(operation->resultFields(), key),
                "answer member that is no result of the operation", shown);
        const ResultText form = CheckResultText(text, '.');
        Require(form.kind == ResultText::Kind::Number, "INF or NAN answered as a result", shown);
        x87::Unit::ClearFlags();
        try {
            ParseFieldNumber(text);
        } catch (const Failure&) {
            Violated("answered result does not read back", shown);
        }
        CheckUnitState("ParseFieldNumber");
    }
    return 0;
}
