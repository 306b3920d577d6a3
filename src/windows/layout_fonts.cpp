// Fonts of the layouts in pixel sizes, which Qt scales with the screen's
// device pixel ratio, so the layout keeps its proportions at any density.
#include "layout_fonts.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace velmora::windows {

QFont LayoutFont(int pixelSize) {
    QFont font(QString::fromLatin1(kLayoutFontFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

QFont UiFont() {
    return LayoutFont(kUiFontPixels);
}

QFont ArialStandInFont() {
    return LayoutFont(kArialPixels);
}

QFont HeadingFont() {
    QFont font = LayoutFont(kHeadingPixels);
    font.setBold(true);
    font.setUnderline(true);
    return font;
}

void FitLabelToText(QLabel& label) {
    const int textWidth = label.fontMetrics().horizontalAdvance(label.text());
    label.resize(std::max(label.width(), textWidth), label.height());
}

} // namespace velmora::windows
