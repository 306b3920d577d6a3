// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// How far two pictures are apart, for the tests that compare what a window
// shows or carries with the picture it should be.
#pragma once

#include <QImage>

#include <cstdlib>

enum class AlphaChannel { Ignored, Compared };

// The mean absolute difference per channel (0 to 255) of two pictures of one
// size: of their red, green and blue premultiplied by alpha, so that the
// colour of a transparent pixel does not count, and of their alpha too when
// it is compared. Pictures of different sizes are as far apart as can be.
inline double MeanDifference(const QImage& first, const QImage& second,
                             AlphaChannel alpha = AlphaChannel::Ignored) {
    if (first.size() != second.size()) {
        return 255.0;
    }
    const QImage a = first.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = second.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const bool withAlpha = alpha == AlphaChannel::Compared;
    double total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q));
            if (withAlpha) {
                total += std::abs(qAlpha(p) - qAlpha(q));
            }
        }
    }
    return total / ((withAlpha ? 4.0 : 3.0) * a.width() * a.height());
}
