// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// One arithmetic model's entry points for the command; compiled once for
// each model velmora-solve holds, in that model's namespace, where the
// solver's names are that model's own.
#include "cli/arithmetic_options.h"
#include "solver/numeric_model/solver_state.h"
#include "solver/operations/operations.h"

namespace velmora {
inline namespace VELMORA_MODEL {

extern const cli::SolverEntryPoints kSolverEntryPoints;
constinit const cli::SolverEntryPoints kSolverEntryPoints{
    &InitFloatingPoint,
    &Operations,
    &FindOperation,
};

} // namespace VELMORA_MODEL
} // namespace velmora
