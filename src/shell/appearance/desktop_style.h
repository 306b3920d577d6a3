// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The desktop's style, held apart from the application's, for the program's
// style to keep inside it.
#pragma once

class QStyle;

namespace velmora::appearance {

// Takes `application`, the application's style that the program's style is
// about to replace, as the desktop's style. The desktop's style is held by
// this module rather than by the application or by the program's style:
// the application deletes its style when it is given another, and the
// desktop may give it one at any time (KDE does when its style setting
// changes); the desktop's style must outlive both.
//
// Where `application` is not the desktop's style adopted before, the desktop
// has set it since: it becomes the desktop's style, with its icons shared,
// and whatever was drawn in the one before moves to it.
QStyle& HoldDesktopStyle(QStyle& application);

} // namespace velmora::appearance
