// Font sizes and colours that a window's .ui file gives by name.
#pragma once

class QWidget;

namespace velmora::windows {

// Qt Designer stores font sizes in points only and cannot name a desktop
// colour, so the .ui files carry them as dynamic properties, which this
// applies to the window and every widget below it:
//   fontPixelSize (int)         font height in pixels
//   fontColour (string)         text colour, a colour identifier
//   backgroundColour (string)   fill colour, a colour identifier
// ("clGreen", "clWindowText" ...; see ColourName). Parents come before their
// children, so a child's own setting wins over what it inherits. Each text
// colour is kept readable on its fill (ReadableTextColour), again whenever
// the window takes on a new desktop scheme. Throws a Construction failure
// for an unknown identifier.
void ApplyDesignedStyle(QWidget& window);

} // namespace velmora::windows
