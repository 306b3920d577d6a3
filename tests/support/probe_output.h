// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// A probe is a small program that a test runs in a child process of its own
// (to start the program afresh, or in another environment) and that prints
// what it saw as "key=value" lines. The test reads them back by key.
#pragma once

#include <QProcess>
#include <QString>

#include <map>

using ProbeLines = std::map<QString, QString>; // what a probe printed, by key

struct ProbeRun {
    int exitCode = -1; // -1 when the probe crashed, or was killed for taking too long
    ProbeLines lines;
};

// Waits for `probe`, already started, to end, and reads what it printed.
// One that has not ended within a minute is killed and gives no lines.
inline ProbeRun FinishProbe(QProcess& probe) {
    ProbeRun run;
    if (!probe.waitForFinished(60000)) {
        probe.kill();
        probe.waitForFinished();
        return run;
    }
    run.exitCode = probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
    for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0) {
            run.lines[line.left(equals)] = line.mid(equals + 1);
        }
    }
    return run;
}
