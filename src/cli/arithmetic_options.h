// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The arithmetic models velmora-solve can run on, one per run
// (--arithmetic): where the program runs on the x87 unit, that unit (the
// default) and the portable model; elsewhere the portable model alone. The
// x87's transcendental instructions round a few results the other way on
// one processor model and not on another, so only the portable model gives
// the same digits on every machine.
#pragma once

#include "solver/operations/operation.h"

#include <span>
#include <string_view>

namespace velmora::cli {

// What the command calls in one model's solver.
struct SolverEntryPoints {
    void (*initFloatingPoint)();
    std::span<const Operation> (*operations)();
    const Operation* (*findOperation)(std::string_view command);
};

// One value of --arithmetic: a model by its name, and its solver.
struct ArithmeticOption {
    std::string_view name;           // as --arithmetic names it
    const SolverEntryPoints* solver; // nullptr: not in this build
};

// Every model --arithmetic names, built or not; the default comes first.
std::span<const ArithmeticOption> ArithmeticOptions();

// The model of that name, or nullptr when --arithmetic knows no such name.
const ArithmeticOption* FindArithmeticOption(std::string_view name);

// The solver a run uses unless --arithmetic says otherwise.
const SolverEntryPoints& DefaultSolver();

} // namespace velmora::cli
