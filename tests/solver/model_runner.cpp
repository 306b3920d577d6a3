// Compiled once for each model, with VELMORA_RUNNER naming the function.
#include "model_runner.h"

#include "decimal_separator.h"
#include "failure.h"
#include "fake_fields.h"
#include "numeric_model.h"
#include "operations.h"

namespace velmora::test {

RunResult VELMORA_RUNNER(std::size_t index, const std::vector<std::string>& inputs,
                         char separator) {
    SetDecimalSeparator(separator);
    const Operation& operation = Operations()[index];
    FakeFields fields;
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
