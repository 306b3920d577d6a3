// The author window, built from its layout.
#include "information_window_of.h"
#include "ui_Unit2.h"

namespace velmora::windows {

template class InformationWindowOf<Ui_TForm2>;
TForm2* Form2 = nullptr;

} // namespace velmora::windows
