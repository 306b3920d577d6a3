// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Failure capture around every event handler of the windows.
#include "shell/failure_capture.h"

#include "shell/tapplication.h"

namespace velmora::shell::detail {

// Nothing to put back in the arithmetic: a failure of the arithmetic has
// left the unit as a fresh start leaves it before it was thrown.

void ShowEscaped(const velmora::Failure& failure) {
    TApplication::instance()->ShowFailure(failure);
}

void ShowEscaped(const std::exception& exception) {
    TApplication::instance()->ShowFailure(exception);
}

} // namespace velmora::shell::detail
