// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The rule that keeps a text readable on its fill under any colour scheme,
// on the colours the windows actually pair.
#include "shell/appearance/readable_text.h"

#include <QTest>

using namespace velmora::appearance;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGreen(0, 128, 0);
const QColor kTeal(0, 128, 128);
const QColor kYellow(255, 255, 0);
const QColor kMedGray(160, 160, 164);
const QColor kDarkText(240, 240, 240); // a dark scheme's text
const QColor kDarkFace(53, 53, 53);    // a dark scheme's window face
const QColor kDarkField(36, 36, 36);   // a dark scheme's field
const QColor kLightFace(239, 239, 239);
const QColor kPaleTooltip(255, 255, 220);

constexpr ColourSource kLayout = ColourSource::Layout;
constexpr ColourSource kScheme = ColourSource::Scheme;

} // namespace

class TestReadableText : public QObject {
    Q_OBJECT

private slots:
    void contrastRatio() {
        QCOMPARE(ContrastRatio(kBlack, kWhite), 21.0);
        QCOMPARE(ContrastRatio(kWhite, kBlack), 21.0);
        QCOMPARE(ContrastRatio(kYellow, kYellow), 1.0);
        // The layout's own pairings, as the README quotes them.
        QCOMPARE(qRound(ContrastRatio(kBlack, kGreen) * 10), 41);
        QCOMPARE(qRound(ContrastRatio(kBlack, kTeal) * 10), 44);
        QCOMPARE(qRound(ContrastRatio(kWhite, kTeal) * 10), 48);
    }

    void textColour_data() {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<ColourSource>("textSource");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<ColourSource>("fillSource");
        QTest::addColumn<QColor>("drawn");
        // A dark scheme's text on the fixed panel colours turns black.
        QTest::newRow("scheme text on yellow")
            << kDarkText << kScheme << kYellow << kLayout << kBlack;
        QTest::newRow("scheme text on grey")
            << kDarkText << kScheme << kMedGray << kLayout << kBlack;
        QTest::newRow("scheme text on the pale tooltip colour")
            << kDarkText << kScheme << kPaleTooltip << kScheme << kBlack;
        // The layout's black turns white on a dark scheme's fields and faces.
        QTest::newRow("black on a dark field")
            << kBlack << kLayout << kDarkField << kScheme << kWhite;
        QTest::newRow("green on a dark face")
            << kGreen << kLayout << kDarkFace << kScheme << kWhite;
        // Whichever of black and white contrasts more, even if neither
        // reaches the threshold.
        QTest::newRow("scheme text on blue")
            << kBlack << kScheme << QColor(0, 0, 255) << kLayout << kWhite;
        QTest::newRow("scheme text on mid grey")
            << kWhite << kScheme << QColor(128, 128, 128) << kLayout << kBlack;
        // What reads well, or what the layout chose, stays.
        QTest::newRow("light scheme text on grey")
            << kBlack << kScheme << kMedGray << kLayout << kBlack;
        QTest::newRow("dark scheme text on a dark field")
            << kDarkText << kScheme << kDarkField << kScheme << kDarkText;
        QTest::newRow("black caption on green") << kBlack << kLayout << kGreen << kLayout << kBlack;
        QTest::newRow("black caption on teal") << kBlack << kLayout << kTeal << kLayout << kBlack;
        QTest::newRow("green on a light face")
            << kGreen << kLayout << kLightFace << kScheme << kGreen;
    }

    void textColour() {
        QFETCH(QColor, text);
        QFETCH(ColourSource, textSource);
        QFETCH(QColor, fill);
        QFETCH(ColourSource, fillSource);
        QFETCH(QColor, drawn);
        QCOMPARE(ReadableTextColour({text, textSource}, {fill, fillSource}), drawn);
    }
};

QTEST_APPLESS_MAIN(TestReadableText)
#include "tst_readable_text.moc"
