// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The JPEG decoder: the program's own pictures decode cleanly to their
// sizes and colours; damaged streams raise a Construction failure instead of
// ending the process or coming out partly grey. The check made before a
// picture is decoded passes every stream that decodes, in whatever form
// libjpeg writes it, and already rejects the damaged ones.
#include "failure/failure.h"
#include "jpeg/jpeg_image.h"
#include "windows/window_picture.h"

#include <QByteArray>
#include <QColor>
#include <QTest>

#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <cstdlib>
#include <random>

#include <jpeglib.h>

using namespace velmora::jpeg;
using namespace velmora::windows;

namespace {

QByteArray Portrait() {
    return ReadPictureResource(QStringLiteral(":/pictures/author-portrait.jpg"));
}

QByteArray ToolsCredit() {
    return ReadPictureResource(QStringLiteral(":/pictures/tools-credit.jpg"));
}

// Where the entropy-coded data of the first scan starts: after the SOS
// marker (FF DA) and its segment.
qsizetype ScanDataStart(const QByteArray& jpeg) {
    const qsizetype sos = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    const int length = (static_cast<unsigned char>(jpeg[sos + 2]) << 8) |
                       static_cast<unsigned char>(jpeg[sos + 3]);
    return sos + 2 + length;
}

// The stream with two bytes in the middle of its scan data replaced by a
// marker.
QByteArray WithMarkerInScan(QByteArray jpeg, unsigned char marker) {
    const qsizetype start = ScanDataStart(jpeg);
    const qsizetype middle = start + (jpeg.size() - 2 - start) / 2;
    jpeg[middle] = '\xFF';
    jpeg[middle + 1] = static_cast<char>(marker);
    return jpeg;
}

QByteArray RandomBytes(qsizetype count, QByteArray prefix = {}) {
    std::mt19937 generator(20240607);
    std::uniform_int_distribution<int> byte(0, 255);
    while (prefix.size() < count)
        prefix.append(static_cast<char>(byte(generator)));
    return prefix;
}

// The stream without a stretch from the middle of its scan data: damage that
// leaves every marker in place, which only decoding finds.
QByteArray WithScanDataCutOut(QByteArray jpeg) {
    const qsizetype start = ScanDataStart(jpeg);
    const qsizetype middle = start + (jpeg.size() - 2 - start) / 2;
    return jpeg.remove(middle, 256);
}

// How a picture is written: the forms of a JPEG stream that its marker
// structure tells apart.
enum class JpegForm { Baseline, RestartMarkers, Progressive, Greyscale };

// A 64 x 48 picture of colour bands, encoded by libjpeg in `form`.
QByteArray EncodedPicture(JpegForm form) {
    QImage picture(64, 48, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor::fromHsv((x * 5 + y * 2) % 360, 200, 220));
    if (form == JpegForm::Greyscale)
        picture = picture.convertToFormat(QImage::Format_Grayscale8);

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    info.input_components = form == JpegForm::Greyscale ? 1 : 3;
    info.in_color_space = form == JpegForm::Greyscale ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    if (form == JpegForm::RestartMarkers)
        info.restart_interval = 1; // a restart marker after every block group
    if (form == JpegForm::Progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = picture.scanLine(int(info.next_scanline));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray stream(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return stream;
}

// The stream with its second and third restart markers swapped.
QByteArray WithRestartsSwapped(QByteArray jpeg) {
    const qsizetype second = jpeg.indexOf(QByteArray("\xFF\xD1", 2));
    const qsizetype third = jpeg.indexOf(QByteArray("\xFF\xD2", 2));
    if (second < 0 || third < 0)
        qFatal("the picture has fewer than three restart markers");
    jpeg[second + 1] = '\xD2';
    jpeg[third + 1] = '\xD1';
    return jpeg;
}

bool Near(QColor actual, QColor expected) {
    constexpr int tolerance = 12; // JPEG is lossy
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

} // namespace

class TestJpegImage : public QObject {
    Q_OBJECT

private slots:
    void decodesOwnPictures_data() {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("probe");
        QTest::addColumn<QColor>("colour");
        // Probes sit in flat areas of the page and the title band; red and
        // blue differ in each, so swapped channels show.
        QTest::newRow("portrait, head")
            << Portrait() << QSize(132, 130) << QPoint(66, 50) << QColor(0x7f, 0x91, 0xa6);
        QTest::newRow("tools credit, title band")
            << ToolsCredit() << QSize(445, 342) << QPoint(300, 10) << QColor(0x1f, 0x3a, 0x5f);
        QTest::newRow("tools credit, page")
            << ToolsCredit() << QSize(445, 342) << QPoint(430, 330) << QColor(0xec, 0xe9, 0xe2);
    }

    // Any warning from libjpeg would have raised a failure, so a picture
    // that comes back decoded without one.
    void decodesOwnPictures() {
        QFETCH(QByteArray, stream);
        QFETCH(QSize, size);
        QFETCH(QPoint, probe);
        QFETCH(QColor, colour);
        const QImage image = DecodeJpeg(stream);
        QCOMPARE(image.size(), size);
        const QColor actual = image.pixelColor(probe);
        QVERIFY2(Near(actual, colour), qPrintable(actual.name() + " instead of " + colour.name()));
    }

    // Whatever libjpeg writes and decodes, the check lets through: a stream
    // it wrongly rejected would stop the program at start-up.
    void checkPassesWhatDecodes_data() {
        QTest::addColumn<QByteArray>("stream");
        QTest::newRow("portrait") << Portrait();
        QTest::newRow("tools credit") << ToolsCredit();
        QTest::newRow("baseline") << EncodedPicture(JpegForm::Baseline);
        QTest::newRow("restart markers") << EncodedPicture(JpegForm::RestartMarkers);
        QTest::newRow("progressive") << EncodedPicture(JpegForm::Progressive);
        QTest::newRow("greyscale") << EncodedPicture(JpegForm::Greyscale);
    }

    void checkPassesWhatDecodes() {
        QFETCH(QByteArray, stream);
        try {
            CheckJpeg(stream);
        } catch (const velmora::Failure& failure) {
            QFAIL(failure.what());
        }
        QVERIFY(!DecodeJpeg(stream).isNull());
    }

    void rejectsDamagedStreams_data() {
        QTest::addColumn<QByteArray>("stream");
        const QByteArray portrait = Portrait();
        const QByteArray credit = ToolsCredit();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << RandomBytes(4096);
        QTest::newRow("garbage after SOI") << RandomBytes(4096, QByteArray("\xFF\xD8", 2));
        QTest::newRow("only the header") << credit.left(ScanDataStart(credit));
        // libjpeg only warns about the cases below and paints the rest grey.
        QTest::newRow("truncated in the scan") << credit.left(credit.size() / 2);
        QTest::newRow("portrait without its last bytes") << portrait.left(portrait.size() - 40);
        QTest::newRow("restart marker in the scan") << WithMarkerInScan(credit, 0xD3);
        QTest::newRow("end of image in the scan") << WithMarkerInScan(credit, 0xD9);
        QTest::newRow("table marker in the scan") << WithMarkerInScan(portrait, 0xC4);
        QTest::newRow("restart markers out of order")
            << WithRestartsSwapped(EncodedPicture(JpegForm::RestartMarkers));
        QTest::newRow("progressive, truncated in a later scan")
            << EncodedPicture(JpegForm::Progressive).chopped(60);
    }

    void rejectsDamagedStreams() {
        QFETCH(QByteArray, stream);
        try {
            const QImage image = DecodeJpeg(stream);
            QFAIL(qPrintable(QStringLiteral("decoded to %1 x %2 instead of failing")
                                 .arg(image.width())
                                 .arg(image.height())));
        } catch (const velmora::Failure& failure) {
            QCOMPARE(failure.kind(), velmora::FailureKind::Construction);
            QVERIFY2(failure.message().starts_with("Cannot decode JPEG picture: ") &&
                         failure.message().size() > 30,
                     failure.message().c_str());
        }
    }

    // The check before decoding already finds each of these damages, with
    // the decoder's message, so a damaged picture stops the window's
    // construction. It is stricter in one point: libjpeg writes nothing
    // after the end of image, and the check allows nothing there, where the
    // decoder would stop reading.
    void checkRejectsDamagedStreams_data() {
        rejectsDamagedStreams_data();
        QTest::newRow("bytes after the end of image") << ToolsCredit() + QByteArray("\0\0", 2);
    }

    void checkRejectsDamagedStreams() {
        QFETCH(QByteArray, stream);
        try {
            CheckJpeg(stream);
            QFAIL("the check let the stream through");
        } catch (const velmora::Failure& failure) {
            QCOMPARE(failure.kind(), velmora::FailureKind::Construction);
            QVERIFY2(failure.message().starts_with("Cannot decode JPEG picture: ") &&
                         failure.message().size() > 30,
                     failure.message().c_str());
        }
    }

    // Damage inside the Huffman-coded data that forms no marker passes the
    // check; the decoder still finds it, when the picture is first shown.
    void scanDataCutOutShowsOnlyWhenDecoded() {
        const QByteArray cut = WithScanDataCutOut(ToolsCredit());
        try {
            CheckJpeg(cut);
        } catch (const velmora::Failure& failure) {
            QFAIL(failure.what());
        }
        QVERIFY_THROWS_EXCEPTION(velmora::Failure, DecodeJpeg(cut));
    }

    // A damaged stream must leave the decoder usable: nothing of libjpeg's
    // state survives a failed decoding.
    void decodesAgainAfterAFailure() {
        const QByteArray credit = ToolsCredit();
        QVERIFY_THROWS_EXCEPTION(velmora::Failure, DecodeJpeg(credit.left(1000)));
        QCOMPARE(DecodeJpeg(credit).size(), QSize(445, 342));
    }

    void missingResourceIsAConstructionFailure() {
        try {
            ReadPictureResource(QStringLiteral(":/pictures/no-such-picture.jpg"));
            QFAIL("a missing resource was read");
        } catch (const velmora::Failure& failure) {
            QCOMPARE(failure.kind(), velmora::FailureKind::Construction);
        }
    }
};

QTEST_GUILESS_MAIN(TestJpegImage)
#include "tst_jpeg_image.moc"
