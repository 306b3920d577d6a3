// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The author window, built from its layout.
#include "ui_Unit2.h"
#include "windows/information_window_of.h"

namespace velmora::windows {

template class InformationWindowOf<Ui_TForm2>;
TForm2* Form2 = nullptr;

} // namespace velmora::windows
