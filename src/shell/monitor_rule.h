// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Where a window that is being shown goes when another window of the program
// is active on a different monitor.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace velmora::shell {

// The top-left corner of `frame` moved from `ownMonitor` to `activeMonitor`
// at the same offset, then pulled left and up so that it does not pass the
// monitor's right and bottom edges.
QPoint PlaceOnMonitor(const QRect& frame, const QRect& ownMonitor, const QRect& activeMonitor);

// Applies the rule to `window` before it is shown; nothing moves when no
// window is active or both lie on the same monitor.
void MoveToMonitorOfActiveWindow(QWidget* window, const QWidget* activeWindow);

} // namespace velmora::shell
