// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Fixed colour schemes for the window tests, so that what a test sees does
// not depend on the desktop the tests happen to run on.
#pragma once

#include <QColor>
#include <QPalette>

// Colours as a dark desktop theme gives them (light text on dark grey
// faces, a darker base for the fields).
inline QPalette DarkScheme() {
    const QColor text(238, 238, 236);
    QPalette dark(text, QColor(56, 56, 56), QColor(80, 80, 80), QColor(30, 30, 30),
                  QColor(45, 45, 45), text, Qt::white, QColor(45, 45, 45), QColor(53, 53, 53));
    dark.setColor(QPalette::Midlight, QColor(66, 66, 66));
    return dark;
}
