// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Text drawn as the filled outlines of its glyphs, straight from a font file.
//
// Glyphs that go through the platform's glyph cache are rasterised with the
// desktop's font settings (hinting, subpixel order, LCD filter), so the same
// text could come out as different pixels on two machines. Outlines at design
// metrics depend on the font file alone.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRawFont>
#include <QString>

class QPainter;

namespace velmora::credit {

// The advance of the text in `font` at its pixel size.
qreal OutlineTextWidth(const QRawFont& font, const QString& text);

// Fills the text's outlines with `colour`, its baseline starting at `origin`.
void DrawOutlineText(QPainter& painter, const QRawFont& font, QPointF origin, const QString& text,
                     const QColor& colour);

} // namespace velmora::credit
