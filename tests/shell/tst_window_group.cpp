// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The program's windows as one group on the desktop: listed once,
// minimized and restored together, offscreen.
#include "shell/shell_fixture.h"
#include "shell/tapplication.h"

#include <QScopeGuard>
#include <QTest>
#include <QWindow>

using velmora::shell::TApplication;

class WindowGroupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AddFieldForms(); }

    void init() { ShowMainFormAfresh(); }

    // The second window is a dialog-type window transient for the first, so
    // the desktop lists the program once; it keeps its minimize and maximize
    // boxes.
    void laterWindowsBelongToTheMainWindow() {
        QCOMPARE(MainForm->windowType(), Qt::Window);
        QCOMPARE(InfoForm->windowType(), Qt::Dialog);
        const Qt::WindowFlags boxes = Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        QCOMPARE(InfoForm->windowFlags() & boxes, boxes);
        InfoForm->show();
        const auto hide = qScopeGuard([] { InfoForm->hide(); });
        QVERIFY(InfoForm->windowHandle() != nullptr);
        QCOMPARE(InfoForm->windowHandle()->transientParent(), MainForm->windowHandle());
    }

    // Minimizing either visible window minimizes the other; restoring either
    // restores both.
    void windowsMinimizeTogether_data() {
        QTest::addColumn<bool>("byMainWindow");
        QTest::newRow("main window") << true;
        QTest::newRow("second window") << false;
    }
    void windowsMinimizeTogether() {
        QFETCH(bool, byMainWindow);
        InfoForm->show();
        const auto restore = qScopeGuard([] {
            InfoForm->hide();
            MainForm->setWindowState(Qt::WindowNoState);
        });
        QWidget* changed = byMainWindow ? static_cast<QWidget*>(MainForm) : InfoForm;
        QWidget* other = byMainWindow ? static_cast<QWidget*>(InfoForm) : MainForm;
        changed->setWindowState(changed->windowState() | Qt::WindowMinimized);
        QTRY_VERIFY(other->isMinimized());
        changed->setWindowState(changed->windowState() & ~Qt::WindowMinimized);
        QTRY_VERIFY(!other->isMinimized());
        QVERIFY(!changed->isMinimized());
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    WindowGroupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_group.moc"
