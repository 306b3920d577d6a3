// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

#include "cli/arithmetic_options.h"

#include <algorithm>
#include <array>

// Each model's entry points, defined in its own namespace by
// solver_entry_points.cpp, which is compiled once for each model the command
// holds.
namespace velmora {
#if VELMORA_COMMAND_HAS_X87
namespace x87_model {
extern const cli::SolverEntryPoints kSolverEntryPoints;
} // namespace x87_model
#endif
namespace portable_model {
extern const cli::SolverEntryPoints kSolverEntryPoints;
} // namespace portable_model
} // namespace velmora

namespace velmora::cli {

namespace {

constexpr const SolverEntryPoints* kPortable = &portable_model::kSolverEntryPoints;

// The x87 is the default wherever it is built, as in the window.
#if VELMORA_COMMAND_HAS_X87
constexpr std::array kModels{ArithmeticOption{"x87", &x87_model::kSolverEntryPoints},
                             ArithmeticOption{"portable", kPortable}};
#else
constexpr std::array kModels{ArithmeticOption{"portable", kPortable},
                             ArithmeticOption{"x87", nullptr}};
#endif

} // namespace

std::span<const ArithmeticOption> ArithmeticOptions() {
    return kModels;
}

const ArithmeticOption* FindArithmeticOption(std::string_view name) {
    const auto found =
        std::find_if(kModels.begin(), kModels.end(),
                     [name](const ArithmeticOption& model) { return model.name == name; });
    return found == kModels.end() ? nullptr : &*found;
}

const SolverEntryPoints& DefaultSolver() {
    return *kModels.front().solver;
}

} // namespace velmora::cli
