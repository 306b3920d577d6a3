// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The tool-credit picture: an "about" screen naming the compiler, Qt,
// libjpeg and CMake of the build, with their versions.
#pragma once

#include "credit/build_tools.h"

#include <QImage>
#include <QRawFont>
#include <QSize>
#include <QString>

namespace velmora::credit {

inline constexpr QSize kToolsCreditSize{445, 342};
// The JPEG quality it is stored at: high enough that small text keeps clean
// edges.
inline constexpr int kToolsCreditQuality = 92;

// The two faces the picture is lettered in, read from their font files so
// that the desktop's choice of fonts plays no part.
struct CreditFonts {
    QRawFont regular;
    QRawFont bold;

    bool isValid() const { return regular.isValid() && bold.isValid(); }
};
CreditFonts LoadCreditFonts(const QString& regularFile, const QString& boldFile);

// Draws the picture; the same tools and fonts always give the same pixels.
QImage DrawToolsCredit(const BuildTools& tools, const CreditFonts& fonts);

// What the picture says, as one text that a screen reader reads in place of
// the picture: its title, each tool with its version and role, its note.
QString ToolsCreditText(const BuildTools& tools);

} // namespace velmora::credit
