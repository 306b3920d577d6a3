// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// One two-result operation on one arithmetic model; compiled once for each
// model, with VELMORA_BENCH_MODEL naming the functions, so that one
// benchmark program holds both.
#include "model_operation.h"

#include "solver/numeric_model/solver_state.h"
#include "solver/operations/operations.h"

namespace velmora::bench {

void VELMORA_BENCH_MODEL(Fields& panel) {
    // The model in the program's state once, as at start-up.
    static const bool started = (InitFloatingPoint(), true);
    (void)started;
    Button5Click(panel);
}

} // namespace velmora::bench
