// Decodes the JPEG streams that the program's windows hold as pictures.
#pragma once

#include <QByteArrayView>
#include <QImage>

namespace velmora::windows {

// Decodes a complete JPEG stream into a 24-bit RGB image with libjpeg.
// A stream that libjpeg cannot decode cleanly, whether it stops with an error
// or only warns (a truncated stream, a corrupt or misplaced marker, which it
// would otherwise paint over in grey), raises a Failure of kind Construction.
QImage DecodeJpeg(QByteArrayView stream);

} // namespace velmora::windows
