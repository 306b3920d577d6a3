// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// A window shown modally: how the showing ends, where the window comes back,
// what it refuses, and a failure while it is shown, offscreen.
#include "failure/failure.h"
#include "shell/form.h"
#include "shell/shell_fixture.h"
#include "shell/tapplication.h"
#include "support/box_watcher.h"

#include <QTest>
#include <QTimer>

#include <functional>

using velmora::Failure;
using velmora::FailureKind;
using velmora::shell::TApplication;

class FormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AddFieldForms(); }

    void init() { ShowMainFormAfresh(); }

    void executeModalEndsWithCancelResult_data() {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("RequestClose") << false;
        QTest::newRow("close box") << true;
    }
    void executeModalEndsWithCancelResult() {
        QFETCH(bool, byCloseBox);
        BoxWatcher watcher; // no box is expected; one would fail the test, not hang it
        MainForm->edit->setFocus();
        const int clicksBefore = MainForm->clicks;
        bool markWhileShown = false;
        bool mainFormBlocked = false;
        QTimer::singleShot(0, [&] {
            markWhileShown = InfoForm->IsModalShowing() && InfoForm->isVisible();
            mainFormBlocked = QApplication::activeModalWidget() == InfoForm;
            ClickThroughWindowSystem(MainForm->button);
            byCloseBox ? static_cast<void>(InfoForm->close()) : InfoForm->RequestClose();
        });
        QCOMPARE(InfoForm->ExecuteModal(), 2);

        QVERIFY(markWhileShown);
        QVERIFY(mainFormBlocked);
        QCOMPARE(MainForm->clicks, clicksBefore);
        QVERIFY(!InfoForm->isVisible());
        QVERIFY(!InfoForm->IsModalShowing());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QTRY_COMPARE(QApplication::activeWindow(), MainForm);
        QCOMPARE(QApplication::focusWidget(), MainForm->edit);
        // The same click reaches the main window again.
        ClickThroughWindowSystem(MainForm->button);
        QCOMPARE(MainForm->clicks, clicksBefore + 1);
        QVERIFY(watcher.boxes().empty());
    }

    void executeModalShowsTheSameWindowAgainWhereItWasLeft() {
        QPoint leftAt;
        QTimer::singleShot(0, [&] {
            InfoForm->edit->setText(QStringLiteral("kept"));
            InfoForm->move(InfoForm->pos() + QPoint(30, 20));
            leftAt = InfoForm->pos();
            InfoForm->RequestClose();
        });
        QCOMPARE(InfoForm->ExecuteModal(), 2);
        QPoint shownAt;
        QTimer::singleShot(0, [&] {
            shownAt = InfoForm->pos();
            InfoForm->RequestClose();
        });
        QCOMPARE(InfoForm->ExecuteModal(), 2);
        QCOMPARE(shownAt, leftAt);
        QCOMPARE(InfoForm->edit->text(), QStringLiteral("kept"));
    }

    void executeModalRefusesAVisibleWindow() {
        // Visible but not modal, and already modal.
        InfoForm->show();
        QString refused = CatchInvalidState([] { InfoForm->ExecuteModal(); });
        InfoForm->hide();
        QCOMPARE(refused, QStringLiteral("Cannot make a visible window modal"));

        QString refusedWhileModal;
        QTimer::singleShot(0, [&] {
            refusedWhileModal = CatchInvalidState([] { InfoForm->ExecuteModal(); });
            InfoForm->RequestClose();
        });
        QCOMPARE(InfoForm->ExecuteModal(), 2);
        QCOMPARE(refusedWhileModal, QStringLiteral("Cannot make a visible window modal"));
    }

    void failureDuringModalShowingKeepsTheShowing() {
        bool stillModalAfterBox = false;
        bool activeAfterBox = false;
        BoxWatcher watcher;
        QTimer::singleShot(0, [&] {
            InfoForm->edit->setText(QStringLiteral("x"));
            // QWindow counts a transient child of the focus window as active;
            // wait for the application's own active window.
            if (!QTest::qWaitFor([] { return QApplication::activeWindow() == InfoForm; }))
                return InfoForm->RequestClose();
            QTest::mouseClick(InfoForm->button, Qt::LeftButton);
            stillModalAfterBox =
                InfoForm->IsModalShowing() && QApplication::activeModalWidget() == InfoForm;
            activeAfterBox =
                QTest::qWaitFor([] { return QApplication::activeWindow() == InfoForm; });
            InfoForm->RequestClose();
        });
        QCOMPARE(InfoForm->ExecuteModal(), 2);
        QCOMPARE(watcher.boxes().size(), 1u);
        QVERIFY(stillModalAfterBox);
        QVERIFY(activeAfterBox);
    }

private:
    // A click delivered as the window system delivers it, so that modality
    // applies (a click sent to the widget itself would bypass it).
    static void ClickThroughWindowSystem(QWidget* widget) {
        QWidget* window = widget->window();
        const QPoint at = widget->mapTo(window, widget->rect().center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    }

    static QString CatchInvalidState(const std::function<void()>& call) {
        try {
            call();
        } catch (const Failure& failure) {
            if (failure.kind() == FailureKind::InvalidWindowState)
                return QString::fromStdString(failure.message());
        }
        return {};
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    FormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form.moc"
