// The active window and its focus, given back after a box or a modal window.
#include "activation_scope.h"

#include <QApplication>

namespace velmora::shell {

ActivationScope::ActivationScope() {
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    active_ = QApplication::activeWindow();
    if (active_)
        focused_ = active_->focusWidget();
}

ActivationScope::~ActivationScope() {
    if (!active_)
        return;
    active_->activateWindow();
    if (focused_ && focused_->window() == active_)
        focused_->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace velmora::shell
