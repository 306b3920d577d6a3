#include "cli/arithmetic_models.h"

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
constexpr std::array kModels{ArithmeticModel{"x87", &x87_model::kSolverEntryPoints},
                             ArithmeticModel{"portable", kPortable}};
#else
constexpr std::array kModels{ArithmeticModel{"portable", kPortable},
                             ArithmeticModel{"x87", nullptr}};
#endif

} // namespace

std::span<const ArithmeticModel> ArithmeticModels() {
    return kModels;
}

const ArithmeticModel* FindArithmeticModel(std::string_view name) {
    const auto found =
        std::find_if(kModels.begin(), kModels.end(),
                     [name](const ArithmeticModel& model) { return model.name == name; });
    return found == kModels.end() ? nullptr : &*found;
}

const SolverEntryPoints& DefaultSolver() {
    return *kModels.front().solver;
}

} // namespace velmora::cli
