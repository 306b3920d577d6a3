// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The rule that keeps a newly shown window on the monitor the user works on.
#include "shell/monitor_rule.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace velmora::shell {

QPoint PlaceOnMonitor(const QRect& frame, const QRect& ownMonitor, const QRect& activeMonitor) {
    QPoint topLeft = activeMonitor.topLeft() + (frame.topLeft() - ownMonitor.topLeft());
    // The edge is one past the last pixel, where QRect::right() would give the last pixel itself.
    // With a monitor at x 1920, 1280 wide, it is 3200: an 800-wide frame at offset 1500 lands at
    // 3420 and is pulled back to 2400.
    const int rightEdge = activeMonitor.x() + activeMonitor.width();
    const int bottomEdge = activeMonitor.y() + activeMonitor.height();
    if (topLeft.x() + frame.width() > rightEdge) {
        topLeft.setX(rightEdge - frame.width());
    }
    if (topLeft.y() + frame.height() > bottomEdge) {
        topLeft.setY(bottomEdge - frame.height());
    }
    return topLeft;
}

void MoveToMonitorOfActiveWindow(QWidget* window, const QWidget* activeWindow) {
    if (activeWindow == nullptr) {
        return;
    }
    const QRect frame = window->frameGeometry();
    // The frame's centre decides which monitor a straddling window belongs to; a centre on no
    // screen gives null, and the window stays put.
    const QScreen* own = QGuiApplication::screenAt(frame.center());
    const QScreen* active = activeWindow->screen();
    if (own == nullptr || active == nullptr || own == active) {
        return;
    }
    // move() positions the frame, not the client area, so it matches frameGeometry().
    window->move(PlaceOnMonitor(frame, own->geometry(), active->geometry()));
}

} // namespace velmora::shell
