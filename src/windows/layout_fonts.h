// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The fonts of the window layouts and the sizing of labels to their text.
#pragma once

#include <QFont>

class QLabel;

namespace velmora::windows {

// The layouts were drawn for an 8-point sans serif UI font of 11 pixels at
// 96 dpi, with some texts in a 10-point "Arial" of 13 pixels (their .ui files
// give those sizes). Liberation Sans is metrically compatible with Arial and
// close to the UI font; the family is pinned so the look does not depend on
// the desktop's default font.
inline constexpr const char* kLayoutFontFamily = "Liberation Sans";
inline constexpr int kUiFontPixels = 11;

// The base font of every window, which its controls inherit.
QFont UiFont();

// A label is as wide as its text: it keeps its designed width unless the
// stand-in font makes the text wider, so that nothing of it is cut off.
void FitLabelToText(QLabel& label);

} // namespace velmora::windows
