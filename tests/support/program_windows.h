// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The program's three windows on the application object, built as the
// program builds them at start-up: the main window first, so that it becomes
// the application's MainWindow, then the two information windows, transient
// for it.
#pragma once

#include "shell/tapplication.h"
#include "solver/numeric_model/solver_state.h"
#include "windows/Unit1.h"
#include "windows/information_window.h"

#include <QTest>

// `mainWindow` may be a stand-in for Form1, for tests of the information
// windows that should not depend on the main window's contents.
template <class Window> void AddProgramWindows(Window*& mainWindow) {
    velmora::shell::TApplication& application = *velmora::shell::TApplication::instance();
    application.AddWindow(mainWindow);
    application.AddWindow(velmora::windows::Form2);
    application.AddWindow(velmora::windows::Form3);
}

inline void AddProgramWindows() {
    AddProgramWindows(velmora::windows::Form1);
}

// The main window alone, built as the program builds it with the
// floating-point unit in the program's state, shown and active: where the
// tests that press its buttons start.
[[nodiscard]] inline bool ShowActiveMainWindow() {
    velmora::InitFloatingPoint();
    velmora::shell::TApplication::instance()->AddWindow(velmora::windows::Form1);
    if (velmora::windows::Form1 == nullptr) {
        return false;
    }
    velmora::windows::Form1->show();
    return QTest::qWaitForWindowActive(velmora::windows::Form1);
}
