// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The start-up sequence run in a child process: a window that cannot be
// built gives the "Application Error" box and exit code 1; a normal start
// ends with code 0 when the main window is closed. And the text of that
// box, made in this process.
#include "failure/failure.h"
#include "shell/startup.h"
#include "support/probe_output.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cstdint>

namespace {

ProbeRun RunProbe(const QString& mode) {
    QProcess probe;
    probe.start(QStringLiteral(VELMORA_STARTUP_PROBE), {mode});
    return FinishProbe(probe);
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void windowThatCannotBeBuiltEndsTheStartup_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("text");
        const std::string_view kind = velmora::FailureKindName(velmora::FailureKind::Construction);
        const QString kindName =
            QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size()));
        QTest::newRow("failure") << "failure"
                                 << "^Exception " + kindName +
                                        " in module velmora-startup-probe at "
                                        "(0x[0-9a-f]+)\\.\\\\nCannot read the layout\\.$";
        QTest::newRow("library exception")
            << "library-exception"
            << "^Exception std::runtime_error in module velmora-startup-probe at "
               "(0x[0-9a-f]+)\\.\\\\nresource missing\\.$";
    }
    void windowThatCannotBeBuiltEndsTheStartup() {
        QFETCH(QString, mode);
        QFETCH(QString, text);
        const ProbeRun run = RunProbe(mode);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.lines.at("title"), QStringLiteral("Application Error"));
        const QRegularExpressionMatch match = QRegularExpression(text).match(run.lines.at("text"));
        QVERIFY2(match.hasMatch(), qPrintable(run.lines.at("text")));
        // The location is that of the construction step of the failed window.
        QCOMPARE(match.captured(1), run.lines.at("constructionSite"));
        QCOMPARE(run.lines.at("critical"), QStringLiteral("yes"));
        QCOMPARE(run.lines.at("buttons"), QStringLiteral("1"));
        QCOMPARE(run.lines.at("ok"), QStringLiteral("yes"));
        // No main window was painted, which is when the program's icon is
        // otherwise given; the box has it all the same.
        QCOMPARE(run.lines.at("programIcon"), QStringLiteral("yes"));
        QCOMPARE(run.lines.at("otherVisibleWindows"), QStringLiteral("0"));
        QCOMPARE(run.lines.at("badLayoutFormReference"), QStringLiteral("null"));
    }

    void normalStartEndsWithCodeZero() {
        const ProbeRun run = RunProbe(QStringLiteral("normal"));
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.lines.empty());
    }

    void startupFailureText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        const QString head =
            QStringLiteral("Exception Construction in module velmora at 0x1f40.\n");
        QTest::newRow("letter") << "Cannot read the layout" << head + "Cannot read the layout.";
        QTest::newRow("full stop") << "Cannot read the layout." << head + "Cannot read the layout.";
        QTest::newRow("parenthesis gets one here") << "(layout)" << head + "(layout).";
        QTest::newRow("empty") << "" << head;
    }
    void startupFailureText() {
        QFETCH(QString, message);
        QFETCH(QString, text);
        const auto* location = reinterpret_cast<const void*>(std::uintptr_t{0x1f40});
        QCOMPARE(QString::fromStdString(velmora::shell::StartupFailureText(
                     "Construction", "velmora", location, message.toStdString())),
                 text);
    }
};

QTEST_APPLESS_MAIN(StartupTest)

#include "tst_startup.moc"
