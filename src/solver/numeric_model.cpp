#include "numeric_model.h"

namespace velmora {

SolverState solverState;

void InitFloatingPoint() {
    x87::Reset();
}

} // namespace velmora
