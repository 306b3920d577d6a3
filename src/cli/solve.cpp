#include "solve.h"

#include "failure.h"

namespace velmora::cli {

namespace {

// Whether storing the text into an input member overflows. An operation reads
// its inputs one after the other, each the same way (parse, then store); run
// with the text in its first input and the second left empty, it stops either
// at storing the first (an overflow) or at reading the second (the empty text
// is no number), before computing anything.
bool StoringOverflows(const Operation& operation, std::string_view text) {
    const auto inputs = operation.inputFields();
    if (inputs.size() < 2) {
        return false;
    }
    PanelFields probe(operation);
    probe.setInput(inputs.front().quantity, text);
    try {
        operation.run(probe);
    } catch (const Failure& failure) {
        return failure.kind() == FailureKind::Overflow && probe.lastInputRead() == &inputs.front();
    }
    return false;
}

// An operation reads all its inputs, then computes and writes its results one
// after the other. Reading an input fails on its text (a conversion failure)
// or on storing its value (an overflow); a floating-point fault after the last
// input was stored belongs to the first result not yet written.
std::string_view FailedQuantity(const PanelFields& fields, const Failure& failure) {
    const PanelField* input = fields.lastInputRead();
    if (input == nullptr) {
        return {};
    }
    const Operation& operation = fields.operation();
    const bool lastInput = input == &operation.inputFields().back();
    if (failure.kind() == FailureKind::Conversion || !lastInput) {
        return input->quantity;
    }
    // Storing the last input and computing the first result both follow its
    // read with no field access between them.
    if (fields.results().empty() && failure.kind() == FailureKind::Overflow &&
        StoringOverflows(operation, fields.text(input->field))) {
        return input->quantity;
    }
    const std::size_t written = fields.results().size();
    if (written >= operation.resultFields().size()) {
        return {};
    }
    return operation.resultFields()[written].quantity;
}

} // namespace

std::optional<SolveFailure> Solve(PanelFields& fields) {
    try {
        fields.operation().run(fields);
    } catch (const Failure& failure) {
        return SolveFailure{WithFullStop(failure.message()), FailedQuantity(fields, failure)};
    }
    return std::nullopt;
}

} // namespace velmora::cli
