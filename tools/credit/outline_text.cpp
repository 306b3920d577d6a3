// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Lays out a line of text glyph by glyph with the font's design advances and
// kerning, and fills the outlines as one path.
#include "credit/outline_text.h"

#include <QList>
#include <QPainter>
#include <QPainterPath>

namespace velmora::credit {

namespace {

constexpr QRawFont::LayoutFlags kLayout = QRawFont::KernedAdvances | QRawFont::UseDesignMetrics;

QList<QPointF> Advances(const QRawFont& font, const QList<quint32>& glyphs) {
    return font.advancesForGlyphIndexes(glyphs, kLayout);
}

} // namespace

qreal OutlineTextWidth(const QRawFont& font, const QString& text) {
    qreal width = 0;
    for (const QPointF& advance : Advances(font, font.glyphIndexesForString(text))) {
        width += advance.x();
    }
    return width;
}

void DrawOutlineText(QPainter& painter, const QRawFont& font, QPointF origin, const QString& text,
                     const QColor& colour) {
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = Advances(font, glyphs);
    QPainterPath outlines;
    outlines.setFillRule(Qt::WindingFill); // TrueType contours may overlap
    QPointF pen = origin;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        outlines.addPath(font.pathForGlyph(glyphs[i]).translated(pen));
        pen += advances[i];
    }
    painter.fillPath(outlines, colour);
}

} // namespace velmora::credit
