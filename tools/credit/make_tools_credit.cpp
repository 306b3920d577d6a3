// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Build step: draws the tool-credit picture for the versions of the build's
// tools and writes it as a JPEG file, which the program then carries as a
// resource, and what the picture says as a UTF-8 text file, which the
// program gives the picture as its description. It shows no window, so it runs on Qt's offscreen
// platform and needs no display.
//
//   make_tools_credit --compiler-id GNU --compiler-version 12.2.0 --qt 6.4.2
//                     --jpeg "libjpeg-turbo 2.1.5" --cmake 3.25.1
//                     --regular-font LiberationSans-Regular.ttf
//                     --bold-font LiberationSans-Bold.ttf --output tools-credit.jpg
//                     --text-output tools-credit.txt
#include "credit/build_tools.h"
#include "credit/credit_picture.h"
#include "credit/jpeg_encoder.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

using namespace velmora::credit;

namespace {

const QCommandLineOption kCompilerId("compiler-id", "CMake's id of the C++ compiler.", "id");
const QCommandLineOption kCompilerVersion("compiler-version", "Its version.", "version");
const QCommandLineOption kQt("qt", "Version of Qt.", "version");
const QCommandLineOption kJpeg("jpeg", "JPEG library and its version.", "library");
const QCommandLineOption kCmake("cmake", "Version of CMake.", "version");
const QCommandLineOption kRegularFont("regular-font", "Regular font file.", "file");
const QCommandLineOption kBoldFont("bold-font", "Bold font file.", "file");
const QCommandLineOption kOutput("output", "JPEG file to write.", "file");
const QCommandLineOption kTextOutput("text-output", "Text file to write (optional).", "file");

int Fail(const QString& message) {
    std::fprintf(stderr, "make_tools_credit: %s\n", qPrintable(message));
    return 1;
}

// A build step has no session: Qt's notice that it has no runtime folder
// (which nothing here uses) would only be noise in the build's output.
void QuietAboutRuntimeFolder(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
    if (!message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

bool Write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietAboutRuntimeFolder);
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the tool-credit picture as a JPEG file.");
    parser.addHelpOption();
    const QList<QCommandLineOption> options{kCompilerId, kCompilerVersion, kQt,       kJpeg,
                                            kCmake,      kRegularFont,     kBoldFont, kOutput};
    parser.addOptions(options);
    parser.addOption(kTextOutput);
    parser.process(app);
    for (const QCommandLineOption& option : options) {
        if (parser.value(option).isEmpty()) {
            return Fail("--" + option.names().first() + " is missing");
        }
    }

    const BuildTools tools{parser.value(kCompilerId), parser.value(kCompilerVersion),
                           parser.value(kQt), parser.value(kJpeg), parser.value(kCmake)};
    const CreditFonts fonts = LoadCreditFonts(parser.value(kRegularFont), parser.value(kBoldFont));
    if (!fonts.isValid()) {
        return Fail("cannot read the fonts " + parser.value(kRegularFont) + " and " +
                    parser.value(kBoldFont));
    }

    const QByteArray jpeg = EncodeJpeg(DrawToolsCredit(tools, fonts), kToolsCreditQuality);
    if (jpeg.isEmpty()) {
        return Fail("libjpeg could not encode the picture");
    }
    if (!Write(parser.value(kOutput), jpeg)) {
        return Fail("cannot write " + parser.value(kOutput));
    }
    if (parser.isSet(kTextOutput) &&
        !Write(parser.value(kTextOutput), ToolsCreditText(tools).toUtf8())) {
        return Fail("cannot write " + parser.value(kTextOutput));
    }
    return 0;
}
