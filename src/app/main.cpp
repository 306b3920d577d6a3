// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The desktop program: the three windows on the application shell.
#include "shell/memory_release.h"
#include "shell/startup.h"
#include "shell/tapplication.h"
#include "windows/Unit1.h"
#include "windows/information_window.h"

int main(int argc, char** argv) {
    velmora::shell::MapLargeBlocksSeparately();
    return velmora::shell::RunProgram(argc, argv, [](velmora::shell::TApplication& application) {
        using namespace velmora::windows;
        application.AddWindow(Form1);
        application.AddWindow(Form2);
        application.AddWindow(Form3);
    });
}
