// The tool-credit window, built from its layout.
#include "information_window_of.h"
#include "ui_Unit3.h"

namespace velmora::windows {

template class InformationWindowOf<Ui_TForm3>;
TForm3* Form3 = nullptr;

} // namespace velmora::windows
