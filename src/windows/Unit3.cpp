// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The tool-credit window, built from its layout.
#include "ui_Unit3.h"
#include "windows/information_window_of.h"

namespace velmora::windows {

template class InformationWindowOf<Ui_TForm3>;
TForm3* Form3 = nullptr;

} // namespace velmora::windows
