// Font sizes and colours that a window's .ui file gives by name.
#pragma once

#include <QColor>
#include <QString>

class QWidget;

// The colour of a colour identifier of the layouts given by its name
// ("clGreen", "clWindowText" ...; see ColourOf). An unknown identifier gives
// an invalid QColor.
QColor DesignedColour(const QString& identifier);

// Qt Designer stores font sizes in points only and cannot name a desktop
// colour, so the .ui files carry them as dynamic properties, which this
// applies to the window and every widget below it:
//   fontPixelSize (int)         font height in pixels
//   fontColour (string)         text colour, a colour identifier
//   backgroundColour (string)   fill colour, a colour identifier
// Parents come before their children, so a child's own setting wins over
// what it inherits. Throws a Construction failure for an unknown identifier.
void ApplyDesignedStyle(QWidget& window);
