// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Running work once a window's first frame is on the screen.
#include "shell/after_first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <utility>

namespace velmora::shell {

void CallAfterFirstFrame(QWidget& window, std::function<void()> work) {
    new FirstFrameWatcher(window, std::move(work));
}

FirstFrameWatcher::FirstFrameWatcher(QWidget& window, std::function<void()> work)
    : QObject(&window), window_(window), work_(std::move(work)) {
    // The paint events of every widget: a window whose children cover it
    // all has no paint event of its own.
    QCoreApplication::instance()->installEventFilter(this);
}

// A frame is painted widget by widget and handed to the window system
// within the handling of one event; work queued at its first paint event
// runs once that handling is over.
bool FirstFrameWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_) {
        QCoreApplication::instance()->removeEventFilter(this);
        QMetaObject::invokeMethod(this, std::exchange(work_, {}), Qt::QueuedConnection);
    }
    return false;
}

} // namespace velmora::shell
