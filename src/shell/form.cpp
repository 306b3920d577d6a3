// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Closing and modal showing of the program's windows.
#include "shell/form.h"

#include "failure/failure.h"
#include "shell/activation_scope.h"
#include "shell/monitor_rule.h"
#include "shell/tapplication.h"
#include "shell/window_group.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPushButton>
#include <QScopeGuard>

namespace velmora::shell {

namespace {

Qt::WindowFlags FlagsForParent(const QWidget* parent) {
    // Qt marks only dialog-type windows as transient for their parent; a
    // plain Qt::Window child would be listed by the desktop as a program of
    // its own.
    if (parent == nullptr) {
        return Qt::Window;
    }
    return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
}

} // namespace

Form::Form(QWidget* parent) : QMainWindow(parent, FlagsForParent(parent)) {}

void Form::RequestClose() {
    if (modalShowing_) {
        modalResult_ = kCancelResult;
        EndModalLoop();
        return;
    }
    TApplication* application = TApplication::instance();
    if (application->MainWindow() == this) {
        application->RequestTerminate(); // stays on screen until the exit sequence
    } else {
        hide();
    }
}

void Form::closeEvent(QCloseEvent* event) {
    // The window decides itself what a close means; Qt only hears of it.
    event->ignore();
    RequestClose();
}

void Form::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && isVisible()) {
        MinimizeTogether(*this);
    }
    QMainWindow::changeEvent(event);
}

void Form::showEvent(QShowEvent* event) {
    // Return and the keypad's Enter press the focused button, as Space
    // does: what users of forms on the desktop expect. Outside a dialog a
    // button does so only when it is an auto-default one.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(true);
    }
    QMainWindow::showEvent(event);
}

void Form::EndModalLoop() {
    if (modalLoop_ != nullptr) {
        modalLoop_->quit();
    }
}

int Form::ExecuteModal() {
    if (isVisible() || !isEnabled() || modalShowing_) {
        throw velmora::Failure(velmora::FailureKind::InvalidWindowState,
                               "Cannot make a visible window modal");
    }
    TApplication* application = TApplication::instance();
    ActivationScope activation;
    modalShowing_ = true;

    // Runs also when a failure leaves the showing, before the activation
    // goes back.
    const auto endShowing = qScopeGuard([&] {
        hide();
        setWindowModality(Qt::NonModal);
        modalShowing_ = false;
        modalLoop_ = nullptr;
    });

    // Application modality blocks every other window's input without
    // greying it, as disabling would.
    setWindowModality(Qt::ApplicationModal);
    MoveToMonitorOfActiveWindow(this, activation.PreviouslyActive());
    show();
    raise();
    activateWindow();
    modalResult_ = 0;

    QEventLoop loop;
    modalLoop_ = &loop;
    connect(application, &TApplication::terminatedSet, &loop, &QEventLoop::quit);
    if (!application->Terminated()) {
        loop.exec();
    }
    if (application->Terminated()) {
        modalResult_ = kCancelResult;
    }

    // When the window is no longer the active one (another program's window
    // was activated meanwhile), the keyboard stays where the user put it.
    if (QApplication::activeWindow() != this) {
        activation.Forget();
    }
    return modalResult_;
}

} // namespace velmora::shell
