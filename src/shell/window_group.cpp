// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Minimizing and restoring the program's windows together.
#include "shell/window_group.h"

#include "shell/form.h"

#include <QApplication>
#include <QWidget>

namespace velmora::shell {

void MinimizeTogether(const QWidget& changed) {
    const bool minimized = changed.isMinimized();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Only the program's own windows: a failure box goes with the
        // window system's group of the program anyway.
        if (window == &changed || qobject_cast<Form*>(window) == nullptr || !window->isVisible() ||
            window->isMinimized() == minimized) {
            continue;
        }
        // Each change comes back here once; the check above ends it there.
        window->setWindowState(window->windowState() ^ Qt::WindowMinimized);
    }
}

} // namespace velmora::shell
