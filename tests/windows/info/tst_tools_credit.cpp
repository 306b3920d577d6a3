// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The tool-credit picture the program carries names the tools it was built
// with: it is the picture drawn for the compiler, Qt, libjpeg and CMake that
// this test itself is compiled with, and it still decodes with libjpeg to its
// 445 x 342 pixels.
#include "credit/credit_picture.h"
#include "credit/jpeg_encoder.h"
#include "jpeg/jpeg_image.h"
#include "windows/window_picture.h"

#include <QTest>

#include <algorithm>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <cstdlib>

#include <jpeglib.h>

using namespace velmora::jpeg;
using namespace velmora::windows;
using namespace velmora::credit;

namespace {

#define VELMORA_TEXT(token) #token
#define VELMORA_EXPANDED_TEXT(macro) VELMORA_TEXT(macro)

QString Version(int major, int minor, int patch) {
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

// The tools as the compiler of this test sees them.
BuildTools ToolsOfThisBuild() {
    BuildTools tools;
#if defined(__clang__)
    tools.compilerId = QStringLiteral("Clang");
    tools.compilerVersion = Version(__clang_major__, __clang_minor__, __clang_patchlevel__);
#elif defined(__GNUC__)
    tools.compilerId = QStringLiteral("GNU");
    tools.compilerVersion = Version(__GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__);
#else
#error "the compiler's version macros are unknown here"
#endif
    tools.qtVersion = QStringLiteral(QT_VERSION_STR);
#if defined(LIBJPEG_TURBO_VERSION)
    tools.jpegLibrary =
        QStringLiteral("libjpeg-turbo " VELMORA_EXPANDED_TEXT(LIBJPEG_TURBO_VERSION));
#else
    tools.jpegLibrary = QStringLiteral("libjpeg " VELMORA_EXPANDED_TEXT(JPEG_LIB_VERSION));
#endif
    // CMake leaves no mark in the code it builds: the build tells its version.
    tools.cmakeVersion = QStringLiteral(VELMORA_CMAKE_VERSION);
    return tools;
}

QImage ProgramPicture() {
    return DecodeJpeg(ReadPictureResource(QStringLiteral(":/pictures/tools-credit.jpg")));
}

// The picture for `tools` as the build step makes it, decoded again.
QImage PictureFor(const BuildTools& tools) {
    const CreditFonts fonts =
        LoadCreditFonts(QStringLiteral(VELMORA_FONT_REGULAR), QStringLiteral(VELMORA_FONT_BOLD));
    if (!fonts.isValid())
        qFatal("cannot read the fonts %s and %s", VELMORA_FONT_REGULAR, VELMORA_FONT_BOLD);
    return DecodeJpeg(EncodeJpeg(DrawToolsCredit(tools, fonts), kToolsCreditQuality));
}

// The largest difference of any channel of any pixel. The same build gives
// the same pixels (0); text drawn on another machine's Qt, as a cross build's
// build step may do, differs by a few steps at glyph edges, while another
// version string puts dark text where there was page, or page for text.
int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        for (int i = 0; i < a.width() * 3; ++i)
            largest = std::max(largest, std::abs(p[i] - q[i]));
    }
    return largest;
}
constexpr int kSamePicture = 40;

QString Describe(const BuildTools& tools) {
    return QStringList{tools.compilerId, tools.compilerVersion, "Qt " + tools.qtVersion,
                       tools.jpegLibrary, "CMake " + tools.cmakeVersion}
        .join(", ");
}

// The version with its first digit changed: the same length, one glyph off.
QString OneDigitOff(QString version) {
    const qsizetype digit = version.indexOf(QRegularExpression(QStringLiteral("[0-9]")));
    if (digit < 0)
        qFatal("no digit in %s", qPrintable(version));
    version[digit] = QChar(u'0' + (version[digit].digitValue() + 1) % 10);
    return version;
}

} // namespace

Q_DECLARE_METATYPE(velmora::credit::BuildTools)

class TestToolsCredit : public QObject {
    Q_OBJECT

private slots:
    void namesTheToolsOfThisBuild() {
        const QImage shown = ProgramPicture();
        QCOMPARE(shown.size(), QSize(445, 342));
        const QImage expected = PictureFor(ToolsOfThisBuild());
        QCOMPARE(expected.size(), shown.size());
        const int difference = LargestDifference(shown, expected);
        QVERIFY2(difference <= kSamePicture,
                 qPrintable(QStringLiteral("the picture differs by %1 from the one for %2")
                                .arg(difference)
                                .arg(Describe(ToolsOfThisBuild()))));
    }

    // What a screen reader reads in the picture's place is what the picture
    // says for the tools of this build, each with its version.
    void readsAsTheToolsOfThisBuild() {
        const QString text =
            QString::fromUtf8(ReadPictureResource(QStringLiteral(":/pictures/tools-credit.txt")));
        const BuildTools tools = ToolsOfThisBuild();
        QCOMPARE(text, ToolsCreditText(tools));
        for (const QString& version :
             {CompilerName(tools), tools.qtVersion, tools.jpegLibrary, tools.cmakeVersion})
            QVERIFY2(text.contains(version), qPrintable(version));
    }

    // The comparison above sees a picture of any other version of any of
    // the four tools, such as one drawn on another machine.
    void seesAnotherVersion_data() {
        QTest::addColumn<BuildTools>("tools");
        const BuildTools ours = ToolsOfThisBuild();
        BuildTools compiler = ours;
        compiler.compilerVersion = OneDigitOff(ours.compilerVersion);
        BuildTools otherCompiler = ours;
        otherCompiler.compilerId = ours.compilerId == QLatin1String("Clang")
                                       ? QStringLiteral("GNU")
                                       : QStringLiteral("Clang");
        BuildTools qt = ours;
        qt.qtVersion = OneDigitOff(ours.qtVersion);
        BuildTools jpeg = ours;
        jpeg.jpegLibrary = OneDigitOff(ours.jpegLibrary);
        BuildTools cmake = ours;
        cmake.cmakeVersion = OneDigitOff(ours.cmakeVersion);
        QTest::newRow("compiler version") << compiler;
        QTest::newRow("another compiler") << otherCompiler;
        QTest::newRow("Qt") << qt;
        QTest::newRow("libjpeg") << jpeg;
        QTest::newRow("CMake") << cmake;
    }

    void seesAnotherVersion() {
        QFETCH(BuildTools, tools);
        const int difference = LargestDifference(ProgramPicture(), PictureFor(tools));
        QVERIFY2(difference > kSamePicture, qPrintable(QString::number(difference)));
    }
};

QTEST_MAIN(TestToolsCredit)
#include "tst_tools_credit.moc"
