// The colour identifiers that the window layouts use, and how a panel of the
// main window takes its colour.
#pragma once

#include "readable_text.h"

#include <QColor>

class QGroupBox;

namespace velmora::windows {

// Fixed colours have one RGB value; the system colours follow the desktop's
// scheme through the application palette.
enum class ColourName {
    clBlack,
    clWhite,
    clGreen,
    clYellow,
    clAqua,
    clMoneyGreen,
    clSkyBlue,
    clCream,
    clMedGray,
    clBackground, // the desktop background
    clBtnFace,    // QPalette::Window
    cl3DLight,    // QPalette::Midlight
    clInfoBk,     // QPalette::ToolTipBase
    clWindow,     // QPalette::Base
    clWindowText, // QPalette::WindowText
};

// Qt has no palette role for the desktop background, so it is this fixed
// dark teal, a typical desktop colour on which white text stays readable
// (contrast 4.8:1) and black text too (4.4:1).
inline constexpr QRgb kDesktopBackground = qRgb(0, 128, 128);

QColor ColourOf(ColourName name);
// The colour with where it comes from: the system colours from the scheme.
SourcedColour SourcedColourOf(ColourName name);

// Fills the panel with `fill` (its whole area, like the window behind it),
// writes its caption, fields and buttons in `text`, and makes each of its
// labels opaque in the panel's colour, written in `labelText`; each text as
// far as it stays readable on what it is drawn on (ReadableTextColour).
void PaintPanel(QGroupBox& panel, ColourName fill, ColourName text, ColourName labelText);

} // namespace velmora::windows
