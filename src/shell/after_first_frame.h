// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Work that waits until a window's first frame is on the screen.
#pragma once

#include <QObject>

#include <functional>

class QEvent;
class QWidget;

namespace velmora::shell {

// Runs `work` once, from the event loop, right after the first painting of
// `window` has been handed to the window system: what the window does not
// need to draw its first frame need not hold that frame up.
void CallAfterFirstFrame(QWidget& window, std::function<void()> work);

// The watcher that CallAfterFirstFrame puts on the window, which owns it.
class FirstFrameWatcher : public QObject {
    Q_OBJECT

public:
    FirstFrameWatcher(QWidget& window, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<void()> work_;
};

} // namespace velmora::shell
