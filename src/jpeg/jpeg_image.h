// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Decodes the JPEG streams that the program's windows hold as pictures.
#pragma once

#include <QByteArrayView>
#include <QImage>

namespace velmora::jpeg {

// Decodes a complete JPEG stream into a 24-bit RGB image with libjpeg.
// A stream that libjpeg cannot decode cleanly, whether it stops with an error
// or only warns (a truncated stream, a corrupt or misplaced marker, which it
// would otherwise paint over in grey), raises a Failure of kind Construction.
QImage DecodeJpeg(QByteArrayView stream);

// What can be known of a stream without decoding its pixels: libjpeg reads
// its header cleanly and its markers run whole from the start of image to
// the end of image (FindJpegStructureFault). A stream that fails raises the
// same Failure as DecodeJpeg would; one that passes decodes unless its
// Huffman-coded data itself is damaged.
void CheckJpeg(QByteArrayView stream);

} // namespace velmora::jpeg
