#include "numeric_model.h"

namespace velmora {
inline namespace VELMORA_MODEL {

SolverState solverState;

void InitFloatingPoint() {
    fpu::Reset();
}

} // namespace VELMORA_MODEL
} // namespace velmora
