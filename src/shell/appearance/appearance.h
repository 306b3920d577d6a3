// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// How Velmora draws, under any desktop style and any colour scheme.
//
// Two widget styles are at work:
//
// - The desktop's style: the one the desktop's platform theme or
//   QT_STYLE_OVERRIDE chose (KDE's Breeze, GTK's look, Fusion ...), wrapped
//   in a SharedIconStyle so that each of its standard icons is made once
//   (shared_icon_style.h). What the program shows besides its windows, the
//   failure box and a field's context menu, is drawn in it, so that they look
//   like every other program's.
//
// - The program's style: Qt's Fusion, one instance for every widget of the
//   windows. A desktop style draws what the layouts fix in its own way
//   (Breeze tints a panel's fill, centres its caption and leaves out the
//   frame of a field lower than its own minimum height), so the windows'
//   drawing cannot be left to it. Only the drawing is the program's: the
//   colours (the application palette) and the standard icons still come from
//   the desktop's style, which lives on inside the program's. Its one change
//   to Fusion: a field's frame that Fusion would hide between a dark face and
//   a dark panel is drawn lighter.
//
// The colours are the desktop's scheme's, except where a layout fixes one;
// a text then stays readable on what it is drawn on (ReadableTextColour,
// readable_text.h), again whenever the scheme changes.
//
// The order at start-up: AdoptDesktopStyle once the application object
// exists, then UseProgramStyle as each window is built, before its
// controls, so that each control is built in the style it is drawn in
// (restyling a built widget costs more than building it).
//
// The desktop may give the application a new style while the program runs
// (KDE does when its style setting changes); the application then deletes
// the program's style. The desktop's style is held apart from both
// (desktop_style.h), so it survives that; the windows notice the change
// (KeepProgramStyle), the new style becomes the desktop's, with its icons
// shared, and the windows take a program's style over it.
#pragma once

#include "shell/appearance/readable_text.h"

class QStyle;
class QWidget;

namespace velmora::appearance {

// Makes the application's style the desktop's, with its standard icons
// shared. Called once, after the application object exists and before any
// window does.
void AdoptDesktopStyle();

// The desktop's style: the one AdoptDesktopStyle made the application's, or
// the application's style where it made none.
QStyle& DesktopStyle();

// Draws `widget` and everything below it in the desktop's style, where the
// application's is another. For what the program shows besides its windows.
void DrawInDesktopStyle(QWidget& widget);

// Makes the program's own style the application's, unless it is already.
// Throws a Construction failure where Qt has no Fusion style.
void UseProgramStyle();

// Keeps the program's style the application's for as long as `window`
// lives: should the desktop replace the application's style (KDE does when
// its style setting changes), the style the desktop set becomes the
// desktop's style and the windows take the program's again.
void KeepProgramStyle(QWidget& window);

} // namespace velmora::appearance
