// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The active window and its focus, given back after a box or a modal window.
#include "shell/activation_scope.h"

#include <QApplication>

namespace velmora::shell {

ActivationScope::ActivationScope() {
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    // While a window is shown modally it is the one that takes input, also
    // in the moment before the desktop has made it the active one.
    QWidget* const modal = QApplication::activeModalWidget();
    active_ = modal != nullptr ? modal : QApplication::activeWindow();
    if (active_) {
        focused_ = active_->focusWidget();
    }
}

ActivationScope::~ActivationScope() {
    if (!active_) {
        return;
    }
    active_->activateWindow();
    if (focused_ && focused_->window() == active_) {
        focused_->setFocus(Qt::ActiveWindowFocusReason);
    }
}

} // namespace velmora::shell
