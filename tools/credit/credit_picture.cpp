// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The layout of the tool-credit picture: a title band, a table of the four
// tools with their versions and a line about each, and a closing note.
#include "credit/credit_picture.h"

#include "credit/outline_text.h"

#include <QPainter>

namespace velmora::credit {

namespace {

const QColor kPage{0xec, 0xe9, 0xe2};
const QColor kNavy{0x1f, 0x3a, 0x5f};
const QColor kPaleBlue{0xc9, 0xd6, 0xe6};
const QColor kGrey{0x50, 0x50, 0x50};
const QColor kRule{0x9a, 0xa6, 0xb4};

constexpr int kTitleBandHeight = 65;
constexpr int kFirstColumn = 36;
constexpr int kVersionColumn = 200;
constexpr int kRightMargin = 16;
constexpr int kRuleRight = 408;

struct Row {
    QString tool;
    QString version;
    QString description;
};

QRawFont AtSize(QRawFont font, qreal pixels) {
    font.setPixelSize(pixels);
    return font;
}

// Draws the text at `pixels`, or smaller if it would run past `right`: a
// version string is whatever the build reports, and none is cut off.
void Letter(QPainter& painter, const QRawFont& face, qreal pixels, QPoint origin,
            const QString& text, const QColor& colour,
            int right = kToolsCreditSize.width() - kRightMargin) {
    QRawFont font = AtSize(face, pixels);
    const qreal natural = OutlineTextWidth(font, text);
    const int available = right - origin.x();
    if (natural > available) {
        font = AtSize(face, pixels * available / natural);
    }
    DrawOutlineText(painter, font, origin, text, colour);
}

void Rule(QPainter& painter, int y) {
    painter.fillRect(QRect(QPoint(kFirstColumn, y), QPoint(kRuleRight, y)), kRule);
}

// The picture's texts besides its table, which its description reads too.
const QString kTitle = QStringLiteral("Velmora");
const QString kSubtitle = QStringLiteral("Herramientas con las que se ha hecho este programa");
const QString kFootnote = QStringLiteral("Versiones con las que se compiló este programa.");

void DrawTitle(QPainter& painter, const CreditFonts& fonts) {
    painter.fillRect(QRect(0, 0, kToolsCreditSize.width(), kTitleBandHeight), kNavy);
    Letter(painter, fonts.bold, 24, {24, 34}, kTitle, Qt::white);
    Letter(painter, fonts.regular, 14, {24, 54}, kSubtitle, kPaleBlue);
}

void DrawTable(QPainter& painter, const CreditFonts& fonts, const QList<Row>& rows) {
    Letter(painter, fonts.bold, 13, {kFirstColumn, 92}, QStringLiteral("Herramienta"), kNavy);
    Letter(painter, fonts.bold, 13, {kVersionColumn, 92}, QStringLiteral("Versión"), kNavy);
    Rule(painter, 100);
    int baseline = 118;
    for (const Row& row : rows) {
        Letter(painter, fonts.bold, 17, {kFirstColumn, baseline}, row.tool, kNavy,
               kVersionColumn - 8);
        Letter(painter, fonts.regular, 17, {kVersionColumn, baseline}, row.version, Qt::black);
        Letter(painter, fonts.regular, 12, {kFirstColumn, baseline + 17}, row.description, kGrey);
        baseline += 46;
    }
    Rule(painter, 296);
}

// A one-pixel border on the picture's outermost pixels.
void DrawFrame(QPainter& painter) {
    const QRect all(QPoint(0, 0), kToolsCreditSize);
    painter.fillRect(QRect(all.topLeft(), QSize(all.width(), 1)), kNavy);
    painter.fillRect(QRect(all.bottomLeft(), QSize(all.width(), 1)), kNavy);
    painter.fillRect(QRect(all.topLeft(), QSize(1, all.height())), kNavy);
    painter.fillRect(QRect(all.topRight(), QSize(1, all.height())), kNavy);
}

QList<Row> RowsFor(const BuildTools& tools) {
    return {
        {QStringLiteral("C++"), CompilerName(tools), CompilerDescription(tools)},
        {QStringLiteral("Qt 6"), tools.qtVersion,
         QStringLiteral("Ventanas, controles y recursos (Qt Widgets)")},
        {QStringLiteral("libjpeg"), tools.jpegLibrary,
         QStringLiteral("Lectura de las imágenes JPEG")},
        {QStringLiteral("CMake"), tools.cmakeVersion,
         QStringLiteral("Configuración y compilación del proyecto")},
    };
}

} // namespace

CreditFonts LoadCreditFonts(const QString& regularFile, const QString& boldFile) {
    // Outlines are taken unhinted, so the pixel size given here is no choice.
    return {QRawFont(regularFile, 12, QFont::PreferNoHinting),
            QRawFont(boldFile, 12, QFont::PreferNoHinting)};
}

QImage DrawToolsCredit(const BuildTools& tools, const CreditFonts& fonts) {
    QImage picture(kToolsCreditSize, QImage::Format_RGB32);
    picture.fill(kPage);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawTitle(painter, fonts);
    DrawTable(painter, fonts, RowsFor(tools));
    Letter(painter, fonts.regular, 12, {kFirstColumn, 318}, kFootnote, kGrey);
    DrawFrame(painter);
    return picture;
}

QString ToolsCreditText(const BuildTools& tools) {
    QString text = kTitle + QStringLiteral(". ") + kSubtitle + QStringLiteral(".");
    for (const Row& row : RowsFor(tools)) {
        text += QLatin1Char(' ') + row.tool + QStringLiteral(": ") + row.version +
                QStringLiteral(", ") + row.description + QLatin1Char('.');
    }
    return text + QLatin1Char(' ') + kFootnote;
}

} // namespace velmora::credit
