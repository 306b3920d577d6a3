// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Taking the keyboard and mouse for a box or a modal window, and giving them
// back afterwards.
#pragma once

#include <QPointer>
#include <QWidget>

namespace velmora::shell {

// While a box or a modal window is up, it takes the keyboard and the mouse;
// when it goes, the window that was active before it gets them back, with
// the focus where it was. A scope: whatever way the showing ends, a failure
// included, the destructor gives them back.
class ActivationScope {
public:
    // Releases the mouse from any widget that has grabbed it (a button still
    // held down would keep it from the box) and remembers the active window
    // (the one shown modally, if any) and the widget that has its focus.
    ActivationScope();
    // Activates the remembered window again and gives the focus back to its
    // widget, if both still exist and the focus widget is still in it.
    ~ActivationScope();

    ActivationScope(const ActivationScope&) = delete;
    ActivationScope& operator=(const ActivationScope&) = delete;

    // The window that was active when the scope began, or null.
    QWidget* PreviouslyActive() const { return active_; }

    // Gives nothing back at the end: the user has moved to another window
    // in the meantime.
    void Forget() { active_ = nullptr; }

private:
    QPointer<QWidget> active_;
    QPointer<QWidget> focused_;
};

} // namespace velmora::shell
