// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The one rule by which every window keeps its texts readable.
#include "shell/appearance/readable_text.h"

#include <QtMath>

#include <algorithm>

namespace velmora::appearance {

namespace {

// Relative luminance of an sRGB colour.
double Luminance(const QColor& colour) {
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

bool IsLight(const QColor& colour) {
    return ContrastRatio(colour, Qt::black) >= ContrastRatio(colour, Qt::white);
}

} // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableTextColour(const SourcedColour& text, const SourcedColour& fill) {
    // Black on the green panel (4.1:1) is the layout's own choice.
    if (text.source == ColourSource::Layout && fill.source == ColourSource::Layout) {
        return text.colour;
    }
    if (ContrastRatio(text.colour, fill.colour) >= kMinimumTextContrast) {
        return text.colour;
    }
    // The layouts were drawn on light window faces: there a text colour of
    // their own stays as drawn (the author window's green measures 4.47:1 on
    // a light grey face). A dark face of the scheme is another matter.
    if (text.source == ColourSource::Layout && IsLight(fill.colour)) {
        return text.colour;
    }
    return IsLight(fill.colour) ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace velmora::appearance
