// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// JPEG encoding over libjpeg's own API, its errors escaping back to
// Compress (jpeg_error_escape.h).
#include "credit/jpeg_encoder.h"

#include "jpeg/jpeg_error_escape.h"

#include <cstdlib>

namespace velmora::credit {

namespace {

using jpeg::JpegErrors;

// libjpeg's state for one encoding; frees the compressor however the
// encoding ends.
struct Compression {
    Compression() { info.err = jpeg::UseErrorEscape(errors, jpeg::Warnings::Ignored); }
    ~Compression() { jpeg_destroy_compress(&info); }
    Compression(const Compression&) = delete;
    Compression& operator=(const Compression&) = delete;

    // Zero-initialised, so destroying it is safe even when creation failed.
    jpeg_compress_struct info{};
    JpegErrors errors{};
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
};

// Runs the whole compression of the 24-bit RGB image into jpeg.output.
// Returns false when libjpeg reported an error.
bool Compress(Compression& jpeg, const QImage& rgb, int quality) {
    if (setjmp(jpeg.errors.escape) != 0) {
        return false;
    }
    jpeg_create_compress(&jpeg.info);
    jpeg_mem_dest(&jpeg.info, &jpeg.output, &jpeg.outputSize);
    jpeg.info.image_width = static_cast<JDIMENSION>(rgb.width());
    jpeg.info.image_height = static_cast<JDIMENSION>(rgb.height());
    jpeg.info.input_components = 3;
    jpeg.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&jpeg.info);
    jpeg_set_quality(&jpeg.info, quality, TRUE);
    jpeg.info.dct_method = JDCT_ISLOW;
    jpeg.info.optimize_coding = TRUE;
    jpeg_start_compress(&jpeg.info, TRUE);
    while (jpeg.info.next_scanline < jpeg.info.image_height) {
        // libjpeg only reads the rows it is given.
        JSAMPROW row =
            const_cast<uchar*>(rgb.constScanLine(static_cast<int>(jpeg.info.next_scanline)));
        jpeg_write_scanlines(&jpeg.info, &row, 1);
    }
    jpeg_finish_compress(&jpeg.info);
    return true;
}

} // namespace

QByteArray EncodeJpeg(const QImage& image, int quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull()) {
        return {};
    }
    Compression jpeg;
    if (!Compress(jpeg, rgb, quality)) {
        return {}; // the output buffer may be stale here: libjpeg reallocates it as it grows
    }
    QByteArray stream(reinterpret_cast<const char*>(jpeg.output),
                      static_cast<qsizetype>(jpeg.outputSize));
    std::free(jpeg.output);
    return stream;
}

} // namespace velmora::credit
