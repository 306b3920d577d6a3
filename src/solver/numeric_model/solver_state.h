// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The one record of the program that the ten operations read and write, and
// the floating-point unit's state they run in.
#pragma once

#include "solver/numeric_model/arithmetic.h"

namespace velmora {
inline namespace VELMORA_MODEL {

// Inputs are held in single precision and results in double: every entered
// number is rounded to single when stored, every result to double before it
// is shown. Intermediate values are extended.
struct SolverState {
    float inputH = 0;
    float inputA = 0;
    float inputO = 0;
    float inputAng = 0;
    // Each operation stores its results here, rounded to double, and
    // formats them from here: the rounding to double is this store. Nothing
    // of the program reads them afterwards; the tests do, to see that store.
    double resultH = 0;
    double resultA = 0;
    double resultO = 0;
    double resultANG = 0;
};

// The one record of the program, zero at start. Each thread has its own, as
// it has its own unit (the x87's registers, the portable model's
// registers): a thread runs the operations as the program's only thread
// would. The decimal separator, a setting of the process, is shared.
extern constinit thread_local SolverState solverState;

// Sets the floating-point unit to the program's state; call once on each
// thread that runs the solver, before its first operation. A failure puts the
// unit back to this state by itself (UnitContract::Fail).
void InitFloatingPoint();

} // namespace VELMORA_MODEL
} // namespace velmora
