// Failure capture around every event handler of the windows.
#include "failure_capture.h"

#include "failure.h"
#include "numeric_model.h"
#include "tapplication.h"

#include <exception>

namespace velmora::shell {

void RunCaptured(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const velmora::Failure& failure) {
        // A fault leaves its flags set; the box and what follows must run
        // with the unit in the program's state.
        velmora::InitFloatingPoint();
        TApplication::instance()->ShowFailure(failure);
    } catch (const std::exception& exception) {
        // Any other error of a handler (a library's, say) is shown the same
        // way: it must not unwind through Qt's signal delivery, which does
        // not support exceptions.
        velmora::InitFloatingPoint();
        TApplication::instance()->ShowFailure(exception);
    }
}

} // namespace velmora::shell
