// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Drives a window's modal showing from inside its modal loop.
#pragma once

#include "shell/form.h"

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>

// Runs `action` from inside the modal loop of `window`, once it is shown,
// modal and active. Gives up (closing the window, so the test cannot hang)
// when that does not happen within a few seconds; `reached` tells which.
inline void WhenShownModally(velmora::shell::Form* window, bool& reached,
                             std::function<void()> action) {
    reached = false;
    auto* timer = new QTimer(window);
    timer->setInterval(10);
    auto attempts = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, window, [=, &reached] {
        const bool ready = window->isVisible() && window->IsModalShowing() &&
                           QApplication::activeWindow() == window;
        if (!ready && ++*attempts < 500)
            return;
        timer->stop();
        timer->deleteLater();
        reached = ready;
        if (ready)
            action();
        else
            window->RequestClose();
    });
    timer->start();
}
