// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

#include "cli/solve.h"

#include "failure/failure.h"

namespace velmora::cli {

// Turns a thrown Failure into a return value; other exceptions pass through. Results written
// before the failure stay in fields.
std::optional<SolveFailure> Solve(PanelFields& fields) {
    try {
        fields.operation().run(fields);
    } catch (const Failure& failure) {
        return SolveFailure{WithFullStop(failure.message()), failure.quantity()};
    }
    return std::nullopt;
}

} // namespace velmora::cli
