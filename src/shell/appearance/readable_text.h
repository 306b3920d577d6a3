// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Texts that stay readable whatever colours the desktop's scheme brings.
#pragma once

#include <QColor>

namespace velmora::appearance {

// Where a colour of a window comes from: the layout fixes it, or the
// desktop's colour scheme supplies it.
enum class ColourSource { Layout, Scheme };

struct SourcedColour {
    QColor colour;
    ColourSource source;
};

// The least contrast a text keeps against its fill when the desktop's scheme
// has a say in either.
inline constexpr double kMinimumTextContrast = 4.5;

// The least contrast a field's frame keeps against both the panel it sits
// on and the field's own face, so that the field's edge can be seen.
inline constexpr double kMinimumFrameContrast = 1.3;

// The contrast ratio of two colours, (L1 + 0.05) / (L2 + 0.05) of their
// relative luminances, lighter over darker: 1 for equal colours, 21 for black
// on white.
double ContrastRatio(const QColor& first, const QColor& second);

// The colour to draw a text of colour `text` in on `fill`. The layout's own
// pairings stand, and so does any text that contrasts enough with its fill.
// Otherwise, where the scheme supplied the text's colour or its fill, the
// text is drawn in black or white, whichever contrasts more with the fill.
QColor ReadableTextColour(const SourcedColour& text, const SourcedColour& fill);

} // namespace velmora::appearance
