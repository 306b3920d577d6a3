// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Encodes a picture as a baseline JPEG stream with libjpeg.
#pragma once

#include <QByteArray>
#include <QImage>

namespace velmora::credit {

// A JFIF stream of the image at `quality` (1 to 100): 4:2:0 chroma, the
// accurate integer DCT, optimised Huffman tables and no metadata, so the same
// pixels always give the same bytes. Empty when libjpeg reports an error.
QByteArray EncodeJpeg(const QImage& image, int quality);

} // namespace velmora::credit
