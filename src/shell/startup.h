// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The program's start-up and exit sequence, shared by the program and the
// tests that run it with windows of their own.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velmora::shell {

class TApplication;

// Creates the program's windows, in order, through TApplication::AddWindow.
using WindowFactory = std::function<void(TApplication&)>;

// Sets up the floating-point unit and the decimal separator, creates the
// application with Qt's own words in the user's language, creates the
// windows, runs the event loop and returns the exit
// code: 0 after a normal end, 1 after a start-up failure, which is shown in
// the "Application Error" box.
// Of the command line only the program name is used; Qt sees nothing else.
int RunProgram(int argc, char** argv, const WindowFactory& createWindows);

// The text of the "Application Error" box. The full stop is appended unless
// the message is empty or already ends in ".".
std::string StartupFailureText(std::string_view kindName, std::string_view module,
                               const void* location, std::string_view message);

} // namespace velmora::shell
