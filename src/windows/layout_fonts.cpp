// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Fonts of the layouts in pixel sizes, which Qt scales with the screen's
// device pixel ratio, so the layout keeps its proportions at any density.
#include "windows/layout_fonts.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace velmora::windows {

QFont UiFont() {
    QFont font(QString::fromLatin1(kLayoutFontFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kUiFontPixels);
    return font;
}

void FitLabelToText(QLabel& label) {
    const int textWidth = label.fontMetrics().horizontalAdvance(label.text());
    label.resize(std::max(label.width(), textWidth), label.height());
}

} // namespace velmora::windows
