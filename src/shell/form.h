// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The base of every window of the program: closing and modal showing.
#pragma once

#include <QMainWindow>

class QCloseEvent;
class QShowEvent;
class QEventLoop;

namespace velmora::shell {

class Form : public QMainWindow {
    Q_OBJECT

public:
    // The cancel result, the only result that ends a modal showing here.
    // Not QDialog::Rejected (0): 0 means "no result yet" while the showing
    // runs, and modal results count OK as 1 and cancel as 2.
    static constexpr int kCancelResult = 2;

    // A window with a parent belongs to it: a dialog-type window that the
    // window system keeps with its parent (WM_TRANSIENT_FOR, no taskbar
    // entry of its own) and that keeps the minimize and maximize boxes of
    // an ordinary window.
    explicit Form(QWidget* parent = nullptr);

    // Every close of the window ends up here: the close box, the window
    // manager's close command and the windows' own "close" commands.
    // During a modal showing it sets ModalResult to 2; otherwise the main
    // window asks the application to end and any other window hides.
    void RequestClose();

    // Shows the hidden window modal for the whole application and returns
    // its ModalResult once it has been closed. Throws the InvalidWindowState
    // failure when the window is visible, disabled or already modal.
    int ExecuteModal();

    // The modal mark: true exactly while ExecuteModal runs for this window.
    bool IsModalShowing() const { return modalShowing_; }
    int ModalResult() const { return modalResult_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void EndModalLoop();

    bool modalShowing_ = false;
    int modalResult_ = 0;
    QEventLoop* modalLoop_ = nullptr;
};

} // namespace velmora::shell
