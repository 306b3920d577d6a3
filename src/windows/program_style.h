// The widget style that draws the windows' controls, whichever style the
// desktop brings.
#pragma once

class QWidget;

namespace velmora::windows {

// Draws `window` and every widget below it in the program's own style,
// Qt's Fusion, one instance shared by every window, with one change: a
// field's frame that Fusion would hide between a dark face and a dark panel
// is drawn lighter. The colours still come from the desktop's scheme (the
// application palette); only the drawing of panels, fields, buttons, labels
// and menus is the program's. A desktop
// style draws what the layout fixes in its own way: KDE's Breeze tints a
// panel's fill with a frame of its own, centres its caption and leaves out
// the frame of a field lower than its own minimum height, so the look
// cannot be left to it. A widget's style does not pass on to its children,
// so this sets it on each; call it once the layout is built.
void DrawInProgramStyle(QWidget& window);

} // namespace velmora::windows
