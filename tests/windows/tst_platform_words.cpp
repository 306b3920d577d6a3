// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The words Qt writes for the program (the failure boxes' buttons, the
// fields' context menus and the key names in them) follow the user's
// interface language, read from the environment as Qt reads it. Each case
// runs the program's start-up in a child process of its own environment.
#include "support/probe_output.h"

#include <QProcess>
#include <QTest>

namespace {

// Starts a probe program with a chosen environment and compares the words it reports with the
// expected ones. Each data row lists NAME=value settings; RunProbe() turns them into the child's
// environment, and FinishProbe() gives back the output as lines looked up by key. The cases share
// no state, since each one starts a new process.
ProbeLines RunProbe(const QStringList& settings, const QStringList& arguments = {}) {
    // Starts empty rather than as a copy of the test's own environment, so that the language
    // settings of whoever runs the test cannot change a result.
    QProcessEnvironment environment;
    for (const char* kept : {"PATH", "HOME", "XDG_RUNTIME_DIR"}) {
        if (qEnvironmentVariableIsSet(kept))
            environment.insert(QLatin1String(kept), qEnvironmentVariable(kept));
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Splits at the first equals sign only: "LANG=es_ES.UTF-8" gives LANG and es_ES.UTF-8, and any
    // further equals sign would stay in the value.
    for (const QString& setting : settings)
        environment.insert(setting.section(QLatin1Char('='), 0, 0),
                           setting.section(QLatin1Char('='), 1));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    // The child's error output goes straight to the test's own, which keeps it out of the lines
    // read from standard output.
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QStringLiteral(VELMORA_PLATFORM_WORDS_PROBE), arguments);
    return FinishProbe(probe).lines;
}

// Every entry of a field's context menu, with its shortcut as the menu
// shows it.
const QString kEnglishMenu =
    QStringLiteral("&Undo\tCtrl+Z|&Redo\tCtrl+Y|Cu&t\tCtrl+X|&Copy\tCtrl+C|&Paste\tCtrl+V|Delete|"
                   "Select All\tCtrl+A");
// The same seven entries in the same order as in English. The key name is translated too, from
// Ctrl to Control, and the delete entry has no shortcut in either language.
const QString kSpanishMenu =
    QStringLiteral("&Deshacer\tControl+Z|&Rehacer\tControl+Y|Cor&tar\tControl+X|&Copiar\tControl+C|"
                   "&Pegar\tControl+V|Borrar|Seleccionar todo\tControl+A");

} // namespace

class PlatformWordsTest : public QObject {
    Q_OBJECT

private slots:
    void wordsFollowTheInterfaceLanguage_data() {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("button");
        const QString spanishOk = QStringLiteral("Aceptar");
        const QString englishOk = QStringLiteral("OK");
        QTest::newRow("LANG Spanish")
            << QStringList{"LANG=es_ES.UTF-8"} << kSpanishMenu << spanishOk;
        QTest::newRow("LC_ALL over LANG")
            << QStringList{"LC_ALL=es_ES.UTF-8", "LANG=en_US.UTF-8"} << kSpanishMenu << spanishOk;
        QTest::newRow("LC_MESSAGES over LANG")
            << QStringList{"LANG=en_US.UTF-8", "LC_MESSAGES=es_ES.UTF-8"} << kSpanishMenu
            << spanishOk;
        QTest::newRow("LANGUAGE first")
            << QStringList{"LANGUAGE=es", "LANG=C.UTF-8"} << kSpanishMenu << spanishOk;
        // LANGUAGE is a list tried from the left, so English wins although Spanish is also listed
        // and LANG asks for it.
        QTest::newRow("English before Spanish")
            << QStringList{"LANGUAGE=en:es", "LANG=es_ES.UTF-8"} << kEnglishMenu << englishOk;
        // Nothing is translated into the first language, so the search has to go on to the second
        // instead of falling back to English.
        QTest::newRow("a language without a catalogue, then Spanish")
            << QStringList{"LANGUAGE=eo:es", "LANG=C.UTF-8"} << kSpanishMenu << spanishOk;
        QTest::newRow("Spanish numbers, English words")
            << QStringList{"LANGUAGE=en", "LC_NUMERIC=es_ES.UTF-8"} << kEnglishMenu << englishOk;
        QTest::newRow("C") << QStringList{"LANG=C"} << kEnglishMenu << englishOk;
        QTest::newRow("only a language without a catalogue")
            << QStringList{"LANG=eo"} << kEnglishMenu << englishOk;
        QTest::newRow("nothing set") << QStringList{} << kEnglishMenu << englishOk;
    }

    void wordsFollowTheInterfaceLanguage() {
        QFETCH(QStringList, settings);
        QFETCH(QString, menu);
        QFETCH(QString, button);
        const ProbeLines words = RunProbe(settings);
        // Checked first, so that a probe reporting an error fails here and not in a comparison of
        // words.
        QCOMPARE(words.count(QStringLiteral("error")), 0u);
        QCOMPARE(words.at(QStringLiteral("failure-box")), button);
        QCOMPARE(words.at(QStringLiteral("field-menu")), menu);
        QCOMPARE(words.at(QStringLiteral("result-menu")), menu);
    }

    void startupFailureBoxButton_data() {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("button");
        QTest::newRow("Spanish") << QStringList{"LANG=es_ES.UTF-8"} << QStringLiteral("Aceptar");
        QTest::newRow("C") << QStringList{"LANG=C"} << QStringLiteral("OK");
    }

    void startupFailureBoxButton() {
        QFETCH(QStringList, settings);
        QFETCH(QString, button);
        // The argument makes the probe report the start-up box, whose line has to be present
        // before its button is compared.
        const ProbeLines words = RunProbe(settings, {QStringLiteral("startup-failure")});
        QCOMPARE(words.count(QStringLiteral("startup-box")), 1u);
        QCOMPARE(words.at(QStringLiteral("startup-box")), button);
    }
};

// No GUI application is needed here, because the widgets exist only in the child processes.
QTEST_GUILESS_MAIN(PlatformWordsTest)
#include "tst_platform_words.moc"
