// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Work that waits for a window's first frame: it runs once, from the event
// loop, after the window and everything in it have been painted.
#include "shell/after_first_frame.h"

#include <QTest>
#include <QWidget>

using velmora::shell::CallAfterFirstFrame;

namespace {

class PaintCounter : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

class AfterFirstFrameTest : public QObject {
    Q_OBJECT

private slots:
    void runsOnceAfterTheWholeFirstFrame() {
        PaintCounter window;
        window.resize(200, 100);
        auto* child = new PaintCounter(&window);
        child->setGeometry(10, 10, 50, 30);
        int calls = 0;
        int childPaintsAtCall = -1;
        CallAfterFirstFrame(window, [&] {
            ++calls;
            childPaintsAtCall = child->paints;
        });

        QTest::qWait(50);
        QCOMPARE(calls, 0); // a hidden window has no frame

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(calls, 1);
        QVERIFY(window.paints >= 1);
        QVERIFY2(childPaintsAtCall >= 1, "the work ran before the window's children were painted");

        window.repaint();
        window.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);
        QCOMPARE(calls, 1);
    }

    void windowGoneBeforeItsFirstFrame() {
        bool called = false;
        {
            QWidget window;
            CallAfterFirstFrame(window, [&] { called = true; });
        }
        QTest::qWait(20);
        QVERIFY(!called);
    }
};

QTEST_MAIN(AfterFirstFrameTest)
#include "tst_after_first_frame.moc"
