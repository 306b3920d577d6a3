// The program's three windows on the application object, built as the
// program builds them at start-up: the main window first, so that it becomes
// the application's MainWindow, then the two information windows, transient
// for it.
#pragma once

#include "Unit1.h"
#include "information_window.h"
#include "tapplication.h"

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
