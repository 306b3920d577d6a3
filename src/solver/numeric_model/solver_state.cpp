// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

#include "solver/numeric_model/solver_state.h"

namespace velmora {
inline namespace VELMORA_MODEL {

constinit thread_local SolverState solverState;

void InitFloatingPoint() {
    fpu::Unit::Reset();
}

} // namespace VELMORA_MODEL
} // namespace velmora
