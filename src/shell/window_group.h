// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The program's windows minimize and come back as one.
#pragma once

class QWidget;

namespace velmora::shell {

// After `changed`, a visible window of the program, was minimized or
// restored, does the same to the program's other visible windows, so that
// the main window never stays on the screen blocked by a modal window that
// is minimized, nor a modal window without the window it belongs to.
void MinimizeTogether(const QWidget& changed);

} // namespace velmora::shell
