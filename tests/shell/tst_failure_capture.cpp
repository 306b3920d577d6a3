// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Failures caught where a handler runs: shown in a box, the arithmetic and
// the focus left as they were before, offscreen.
#include "shell/failure_capture.h"
#include "shell/shell_fixture.h"
#include "shell/tapplication.h"
#include "solver/numeric_model/arithmetic.h"
#include "support/box_watcher.h"
#include "support/separator_scope.h"

#include <QPushButton>
#include <QTest>

#include <stdexcept>

using velmora::shell::TApplication;

class FailureCaptureTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AddFieldForms(); }

    void init() { ShowMainFormAfresh(); }

    void failureRestoresActiveWindowAndFocus() {
        MainForm->edit->setText(QStringLiteral("abc"));
        MainForm->edit->setFocus();
        BoxWatcher watcher;
        QTest::mouseClick(MainForm->button, Qt::LeftButton);
        QCOMPARE(watcher.boxes().size(), 1u);
        QTRY_COMPARE(QApplication::activeWindow(), MainForm);
        QCOMPARE(QApplication::focusWidget(), MainForm->button);
        QCOMPARE(MainForm->edit->text(), QStringLiteral("abc")); // the field stays as typed
    }

    void failureLeavesTheUnitAsAFreshStart() {
        BoxWatcher watcher;
        velmora::shell::RunCaptured([] { DivideByZeroInTheArithmetic(); });
        QCOMPARE(watcher.boxes().size(), 1u);
        QCOMPARE(watcher.boxes().front().text, QStringLiteral("Floating point division by zero."));
        QVERIFY(UnitAsAFreshStart());
    }

    void otherErrorsOfAConnectedHandlerStopThere() {
        // An error that is not the program's own Failure (here the standard
        // library's) is shown like one and never unwinds through the signal.
        QPushButton button;
        velmora::shell::ConnectCaptured(&button, &QPushButton::clicked, &button,
                                        [] { throw std::out_of_range("no field named Edit99"); });
        BoxWatcher watcher;
        button.click();
        QCOMPARE(watcher.boxes().size(), 1u);
        QCOMPARE(watcher.boxes().front().text, QStringLiteral("no field named Edit99."));
        QCOMPARE(velmora::fpu::Unit::ControlWord(), velmora::fpu::kControlWord);
    }

    void noBoxWithoutFailure() {
        MainForm->edit->setText(QStringLiteral("2,5"));
        const SeparatorScope comma(',');
        BoxWatcher watcher;
        QTest::mouseClick(MainForm->button, Qt::LeftButton);
        QVERIFY(watcher.boxes().empty());
        QVERIFY(MainForm->value == velmora::Extended(2.5));
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    FailureCaptureTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_failure_capture.moc"
