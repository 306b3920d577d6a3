// Failure capture around every event handler of the windows.
#include "failure_capture.h"

#include "numeric_model.h"
#include "tapplication.h"

namespace velmora::shell::detail {

// A fault leaves its flags set; the box and what follows must run with the
// unit in the program's state.

void ShowEscaped(const velmora::Failure& failure) {
    velmora::InitFloatingPoint();
    TApplication::instance()->ShowFailure(failure);
}

void ShowEscaped(const std::exception& exception) {
    velmora::InitFloatingPoint();
    TApplication::instance()->ShowFailure(exception);
}

} // namespace velmora::shell::detail
