// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Compiled once for each model, with VELMORA_RUNNER naming the function.
#include "solver/model_runner.h"

#include "failure/failure.h"
#include "solver/number_text/decimal_separator.h"
#include "solver/numeric_model/arithmetic.h"
#include "solver/operations/operations.h"
#include "support/fake_fields.h"

namespace velmora::test {

// Runs one operation from the table on in-memory fields and returns its writes, including those
// made before a failure, with the failure message as text. `index` must be below the size of
// Operations().
RunResult VELMORA_RUNNER(std::size_t index, const std::vector<std::string>& inputs,
                         char separator) {
    SetDecimalSeparator(separator);
    const Operation& operation = Operations()[index];
    FakeFields fields;
    // Surplus inputs are ignored: the differential test passes three texts to every operation,
    // though Button5Click, for one, takes two.
    for (std::size_t i = 0; i < operation.inputFields().size() && i < inputs.size(); ++i) {
        fields.Put(operation.inputFields()[i].field, inputs[i]);
    }
    RunResult result;
    try {
        operation.run(fields);
    } catch (const Failure& failure) {
        result.failure = failure.message();
    }
    result.writes = std::move(fields.writes);
    return result;
}

} // namespace velmora::test
