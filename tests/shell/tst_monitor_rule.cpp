// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The rule that places a window on the monitor of the active one.
#include "shell/monitor_rule.h"
#include "shell/tapplication.h"

#include <QTest>

using velmora::shell::TApplication;

// Checks the placement rule on plain rectangles, so no second monitor is needed. Each data row
// gives a window frame, its own monitor, the active one's monitor and the expected top-left
// corner.
class MonitorRuleTest : public QObject {
    Q_OBJECT

private slots:
    void monitorRule_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("own");
        QTest::addColumn<QRect>("active");
        QTest::addColumn<QPoint>("placed");
        const QRect left(0, 0, 1920, 1080);
        QTest::newRow("same offset on the other monitor")
            << QRect(100, 50, 400, 300) << left << QRect(1920, 0, 1280, 1024) << QPoint(2020, 50);
        // The offset (1500, 900) would put the right edge at 3820, past 3200, and the bottom at
        // 1200, past 1024, so both coordinates are pulled back, to (2800, 724).
        QTest::newRow("pulled left and up to the edges")
            << QRect(1500, 900, 400, 300) << left << QRect(1920, 0, 1280, 1024)
            << QPoint(1920 + 1280 - 400, 1024 - 300);
        // The offset is taken from the own monitor's corner: 1930 - 1920 = 10 across, and -1080 +
        // 20 = -1060 down.
        QTest::newRow("monitor above")
            << QRect(1920 + 10, 20, 100, 100) << QRect(1920, 0, 1280, 1024)
            << QRect(0, -1080, 1920, 1080) << QPoint(10, -1060);
    }
    void monitorRule() {
        QFETCH(QRect, frame);
        QFETCH(QRect, own);
        QFETCH(QRect, active);
        QFETCH(QPoint, placed);
        QCOMPARE(velmora::shell::PlaceOnMonitor(frame, own, active), placed);
    }
};

// Written out because QTest's main macros would create Qt's own application object, not a
// TApplication.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    MonitorRuleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_monitor_rule.moc"
