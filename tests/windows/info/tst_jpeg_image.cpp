// The JPEG decoder: the program's own pictures decode cleanly to their
// sizes and colours; damaged streams raise a Construction failure instead of
// ending the process or coming out partly grey.
#include "failure.h"
#include "jpeg_image.h"
#include "picture_resource.h"

#include <QByteArray>
#include <QColor>
#include <QtTest>

#include <cstdlib>
#include <random>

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
