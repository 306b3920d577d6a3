// Failure capture around every event handler of the windows.
#include "failure_capture.h"

#include "tapplication.h"
#include "x87.h"

namespace velmora::shell::detail {

// A fault leaves its flags set; the box and what follows must run with the
// unit in the program's state.

void ShowEscaped(const velmora::Failure& failure) {
    velmora::x87::Reset();
    TApplication::instance()->ShowFailure(failure);
}

void ShowEscaped(const std::exception& exception) {
    velmora::x87::Reset();
    TApplication::instance()->ShowFailure(exception);
}

} // namespace velmora::shell::detail
