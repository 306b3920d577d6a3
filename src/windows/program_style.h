// The widget style that draws the windows' controls, whichever style the
// desktop brings.
#pragma once

class QWidget;

namespace velmora::windows {

// Makes the program's own style the application's, unless it is already:
// Qt's Fusion, one instance for every widget of the windows, with one
// change: a field's frame that Fusion would hide between a dark face and a
// dark panel is drawn lighter. The colours still come from the desktop's
// scheme (the application palette, which the program's style leaves to the
// desktop's style, as it does the standard icons); only the drawing of
// panels, fields, buttons, labels and menus is the program's. A desktop
// style draws what the layout fixes in its own way: KDE's Breeze tints a
// panel's fill with a frame of its own, centres its caption and leaves out
// the frame of a field lower than its own minimum height, so the look
// cannot be left to it.
//
// Called before a window's controls are built, so that each is built in
// this style: setting a style on a widget afterwards restyles it, which
// costs more than building it. The desktop's style (shell::DesktopStyle)
// lives on inside the program's, for the failure box and the fields'
// context menus. Should the desktop replace the application's style later
// (KDE does when its style setting changes), the windows call this again.
void UseProgramStyle();

} // namespace velmora::windows
