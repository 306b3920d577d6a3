// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Batch mode: one case per JSON line in, one JSON answer per line out.
#pragma once

#include "cli/arithmetic_options.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace velmora::cli {

// The answer to one input line, as one line of JSON without the newline,
// computed on `solver`'s arithmetic.
std::string AnswerCase(std::string_view line, const SolverEntryPoints& solver = DefaultSolver());

// Answers every line of `in` on `out`; returns the exit code.
int RunBatch(std::istream& in, std::ostream& out,
             const SolverEntryPoints& solver = DefaultSolver());

} // namespace velmora::cli
