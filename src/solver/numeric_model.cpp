#include "numeric_model.h"

namespace velmora::inline VELMORA_MODEL {

SolverState solverState;

void InitFloatingPoint() {
    fpu::Reset();
}

} // namespace velmora::inline VELMORA_MODEL
