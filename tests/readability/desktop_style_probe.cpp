// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Prints the widget style and the scheme's colours that Qt gives a program
// in the environment it runs in, one "name=value" a line, so that a test can
// tell whether the desktop's style and colour scheme really were loaded and
// which colours the scheme brings.
#include <QApplication>
#include <QPalette>
#include <QStyle>

#include <cstdio>
#include <utility>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::printf("style=%s\n", qPrintable(QApplication::style()->name().toLower()));
    const QPalette palette = QApplication::palette();
    const std::pair<const char*, QPalette::ColorRole> roles[] = {
        {"Window", QPalette::Window},
        {"Midlight", QPalette::Midlight},
        {"ToolTipBase", QPalette::ToolTipBase},
        {"Base", QPalette::Base},
    };
    for (const auto& [name, role] : roles)
        std::printf("%s=%s\n", name, qPrintable(palette.color(QPalette::Active, role).name()));
    return 0;
}
