// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// How a window takes the look that its layout (.ui file) gives it.
#pragma once

#include "shell/appearance/appearance.h"
#include "windows/layout_fonts.h"

#include <QVariant>

class QWidget;

namespace velmora::windows {

// Qt Designer stores font sizes in points only and cannot name a desktop
// colour, so the .ui files carry them as dynamic properties, which this
// applies to the window and every widget below it:
//   fontPixelSize (int)         font height in pixels
//   fontColour (string)         text colour, a colour identifier
//   backgroundColour (string)   fill colour, a colour identifier
// ("clGreen", "clWindowText" ...; see LayoutColour). Parents come before
// their children, so a child's own setting wins over what it inherits. A
// widget that names a colour writes its texts in it, and so do its fields
// and buttons; each text as far as it stays readable on what it is drawn on
// (ReadableTextColour), again whenever the window takes on a new desktop
// scheme. The drop-down menus, windows of their own, get the window's font.
// Throws a Construction failure for an unknown identifier.
void ApplyDesignedStyle(QWidget& window);

// A dynamic property that the layout must give `widget`; a Construction
// failure if it does not.
QVariant DesignedProperty(const QWidget& widget, const char* name);

// Puts the window's outer frame at the top-left on the screen that its
// layout gives as the dynamic property framePosition (the .ui file's
// geometry holds the client size). Done before the native window exists:
// Qt then asks the window manager to put the outer frame there (north-west
// gravity); moving the native window before it is first shown would make
// that the client area's place instead (static gravity), and a caption
// would end up above the screen.
void PlaceAtDesignedPosition(QWidget& window);

// Builds a window from its layout (a class made by uic from a .ui file) in
// the program's own widget style (appearance::UseProgramStyle, kept when the
// desktop replaces it) and the layouts' UI font (UiFont), applies the
// designed style and puts the window at its designed place. The style and
// the font come first, so that every control is built in them, instead of
// being laid out once in the defaults and again in these.
template <class Layout, class Window> void BuildDesignedWindow(Layout& layout, Window& window) {
    appearance::UseProgramStyle();
    appearance::KeepProgramStyle(window);
    window.setFont(UiFont());
    layout.setupUi(&window);
    ApplyDesignedStyle(window);
    PlaceAtDesignedPosition(window);
}

} // namespace velmora::windows
