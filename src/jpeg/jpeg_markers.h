// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The marker structure of a JPEG stream, checked without decoding its
// picture data.
#pragma once

#include <QByteArrayView>

#include <optional>
#include <string>

namespace velmora::jpeg {

// Walks the stream from its start-of-image marker to its end-of-image
// marker: every segment whole, the picture data of each scan free of stray
// markers (restart markers only where a restart interval is set, and in
// their order), no further scan once a sequential frame has had all its
// components, and nothing after the end of image. Returns what is wrong
// with the stream, or nothing when it is whole.
//
// This is what a damaged stream shows in its bytes: cut short, or with
// bytes replaced by a marker. Damage inside the Huffman-coded data that
// forms no marker shows only when the picture is decoded.
std::optional<std::string> FindJpegStructureFault(QByteArrayView stream);

} // namespace velmora::jpeg
