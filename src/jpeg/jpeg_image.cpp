// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// JPEG decoding over libjpeg's own API, with its errors turned into Failures
// once they have escaped back out of libjpeg (jpeg_error_escape.h).
#include "jpeg/jpeg_image.h"

#include "failure/failure.h"
#include "jpeg/jpeg_error_escape.h"
#include "jpeg/jpeg_markers.h"

#include <optional>
#include <string>

namespace velmora::jpeg {

namespace {

[[noreturn]] void FailToDecode(const std::string& reason) {
    throw Failure(FailureKind::Construction, "Cannot decode JPEG picture: " + reason);
}

// libjpeg's state for one decoding; destroys the decompressor however the
// decoding ends.
class Decompression {
public:
    // Our pictures are made by us: whatever libjpeg would only warn about
    // (and then fill with grey) means the stream is damaged, so it ends the
    // decoding like an error.
    Decompression() { info.err = UseErrorEscape(errors, Warnings::Escape); }
    ~Decompression() { jpeg_destroy_decompress(&info); }
    Decompression(const Decompression&) = delete;
    Decompression& operator=(const Decompression&) = delete;

    [[noreturn]] void Fail() const { FailToDecode(errors.message); }

    // Zero-initialised, so destroying it is safe even when creation failed.
    jpeg_decompress_struct info{};
    JpegErrors errors{};
};

// Reads the header: the frame, its tables and the first scan's header.
// Returns false when libjpeg reported an error or a warning.
bool ReadHeader(Decompression& jpeg, QByteArrayView stream) {
    if (setjmp(jpeg.errors.escape) != 0) {
        return false;
    }
    jpeg_create_decompress(&jpeg.info);
    jpeg_mem_src(&jpeg.info, reinterpret_cast<const unsigned char*>(stream.data()),
                 static_cast<unsigned long>(stream.size()));
    jpeg_read_header(&jpeg.info, TRUE);
    return true;
}

// Starts the decompressor on a read header, delivering RGB rows.
bool Start(Decompression& jpeg) {
    if (setjmp(jpeg.errors.escape) != 0) {
        return false;
    }
    jpeg.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&jpeg.info);
    return true;
}

// Reads every row into the image, which has the output's size, and finishes.
bool ReadRows(Decompression& jpeg, QImage& image) {
    if (setjmp(jpeg.errors.escape) != 0) {
        return false;
    }
    while (jpeg.info.output_scanline < jpeg.info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(jpeg.info.output_scanline));
        jpeg_read_scanlines(&jpeg.info, &row, 1);
    }
    jpeg_finish_decompress(&jpeg.info);
    return true;
}

} // namespace

QImage DecodeJpeg(QByteArrayView stream) {
    Decompression jpeg;
    if (!ReadHeader(jpeg, stream) || !Start(jpeg)) {
        jpeg.Fail();
    }
    QImage image(static_cast<int>(jpeg.info.output_width),
                 static_cast<int>(jpeg.info.output_height), QImage::Format_RGB888);
    if (image.isNull()) {
        FailToDecode("it is too large");
    }
    if (!ReadRows(jpeg, image)) {
        jpeg.Fail();
    }
    return image;
}

void CheckJpeg(QByteArrayView stream) {
    if (const std::optional<std::string> fault = FindJpegStructureFault(stream)) {
        FailToDecode(*fault);
    }
    Decompression jpeg;
    if (!ReadHeader(jpeg, stream)) {
        jpeg.Fail();
    }
}

} // namespace velmora::jpeg
