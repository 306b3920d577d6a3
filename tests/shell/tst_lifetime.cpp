// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// How the event loop ends: closing the main window, the quit request and
// SIGTERM, also in the middle of a modal showing. Terminated never returns to
// false, so every case runs with an application object of its own.
#include "shell/field_form.h"
#include "shell/tapplication.h"
#include "support/box_watcher.h"

#include <QTest>

#include <QMessageBox>

#include <cerrno>
#include <csignal>
#include <memory>

using velmora::shell::TApplication;

namespace {

FieldForm* MainForm = nullptr;
FieldForm* InfoForm = nullptr;

// An application with the two windows, as the program starts it.
std::unique_ptr<TApplication> StartApplication() {
    static int argc = 1;
    static char name[] = "tst_lifetime";
    static char* argv[] = {name, nullptr};
    auto application = std::make_unique<TApplication>(argc, argv);
    application->AddWindow(MainForm);
    application->AddWindow(InfoForm);
    return application;
}

void SendTerminationSignal() {
    ::kill(::getpid(), SIGTERM);
}

} // namespace

class LifetimeTest : public QObject {
    Q_OBJECT

private slots:
    void closingTheMainWindowEndsTheLoop_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("RequestClose") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("quit request") << 2;
        QTest::newRow("SIGTERM") << 3;
    }
    void closingTheMainWindowEndsTheLoop() {
        QFETCH(int, how);
        auto application = StartApplication();
        BoxWatcher watcher;
        QTimer::singleShot(0, [&] {
            switch (how) {
            case 0:
                MainForm->RequestClose();
                break;
            case 1:
                MainForm->close();
                break;
            case 2:
                application->RequestTerminate();
                break;
            default:
                SendTerminationSignal();
                break;
            }
        });
        application->RunEventLoop();

        QVERIFY(application->Terminated());
        QVERIFY(watcher.boxes().empty());
        // The main window stays on the screen until the exit sequence.
        QVERIFY(MainForm->isVisible());
        QVERIFY(!InfoForm->isVisible());
        application->DestroyWindows();
        QVERIFY(application->MainWindow() == nullptr);
    }

    void terminatingDuringModalShowingEndsItWithCancel_data() {
        QTest::addColumn<bool>("bySignal");
        QTest::newRow("quit request") << false;
        QTest::newRow("SIGTERM") << true;
    }
    void terminatingDuringModalShowingEndsItWithCancel() {
        QFETCH(bool, bySignal);
        auto application = StartApplication();
        int result = -1;
        bool terminatedWhenShowingEnded = false;
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(
                0, [&] { bySignal ? SendTerminationSignal() : application->RequestTerminate(); });
            result = InfoForm->ExecuteModal();
            terminatedWhenShowingEnded = application->Terminated();
        });
        application->RunEventLoop();

        QCOMPARE(result, 2);
        QVERIFY(terminatedWhenShowingEnded);
        QVERIFY(!InfoForm->isVisible());
        QVERIFY(!InfoForm->IsModalShowing());
    }

    // The desktop's log-off (SIGTERM) and the session manager's end of the
    // session (which Qt delivers as QEvent::Quit) end the program at once,
    // also while a failure box is up, by itself or over a modal showing.
    void terminatingClosesTheFailureBox_data() {
        QTest::addColumn<bool>("bySignal");
        QTest::addColumn<bool>("duringModalShowing");
        QTest::newRow("SIGTERM") << true << false;
        QTest::newRow("end of session") << false << false;
        QTest::newRow("SIGTERM, modal showing") << true << true;
        QTest::newRow("end of session, modal showing") << false << true;
    }
    void terminatingClosesTheFailureBox() {
        QFETCH(bool, bySignal);
        QFETCH(bool, duringModalShowing);
        auto application = StartApplication();
        bool boxWasUp = false;
        bool leftToTheWatchdog = false;
        // Terminates as soon as the failure box is up.
        QTimer terminator;
        terminator.setInterval(10);
        QObject::connect(&terminator, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            boxWasUp = true;
            terminator.stop();
            if (bySignal)
                SendTerminationSignal();
            else
                QCoreApplication::postEvent(application.get(), new QEvent(QEvent::Quit));
        });
        terminator.start();
        // Should the box stay, it is closed here so that the test ends (and fails).
        QTimer watchdog;
        watchdog.setSingleShot(true);
        watchdog.setInterval(10000);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            leftToTheWatchdog = true;
            if (QWidget* box = QApplication::activeModalWidget(); qobject_cast<QMessageBox*>(box))
                box->close();
        });
        watchdog.start();
        FieldForm* failing = duringModalShowing ? InfoForm : MainForm;
        failing->edit->setText(QStringLiteral("abc"));
        QTimer::singleShot(0, [&] {
            if (!duringModalShowing) {
                failing->button->click(); // returns once the box is gone
                return;
            }
            QTimer::singleShot(0, [&] { failing->button->click(); });
            InfoForm->ExecuteModal();
        });
        application->RunEventLoop();

        QVERIFY(boxWasUp);
        QVERIFY(!leftToTheWatchdog);
        QVERIFY(application->Terminated());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(!InfoForm->isVisible());
        QCOMPARE(failing->clicks, 1);
    }

    // SIGTERM may come between a failing call and the reading of its errno:
    // the handler leaves errno as it found it, even when its own write
    // fails. It does fail once the signals come faster than the event loop
    // takes them: the pipe it writes into fills up (64 KiB, a pipe's
    // capacity on Linux unless its owner asks for more, as ours does not).
    void terminationSignalLeavesErrnoAlone() {
        auto application = StartApplication();
        constexpr int kSignals = 4 * 65536;
        int changed = 0;
        for (int i = 0; i < kSignals; ++i) {
            errno = EILSEQ;
            ::raise(SIGTERM);
            changed += errno != EILSEQ;
        }
        QCOMPARE(changed, 0);
        // The signals still end the program.
        application->RunEventLoop();
        QVERIFY(application->Terminated());
        application->DestroyWindows();
    }

    // The exit sequence leaves no reference to a window it destroyed.
    void destroyingTheWindowsClearsTheirReferences() {
        auto application = StartApplication();
        const QPointer<QWidget> main = MainForm;
        const QPointer<QWidget> info = InfoForm;
        QVERIFY(main && info);
        application->DestroyWindows();
        QVERIFY(!main && !info);
        QCOMPARE(MainForm, nullptr);
        QCOMPARE(InfoForm, nullptr);
        QCOMPARE(application->MainWindow(), nullptr);
    }

    void closingAnotherWindowOnlyHidesIt() {
        auto application = StartApplication();
        QTimer::singleShot(0, [&] {
            InfoForm->show();
            InfoForm->RequestClose();
            QVERIFY(!InfoForm->isVisible());
            QVERIFY(!application->Terminated());
            InfoForm->edit->setText(QStringLiteral("kept"));
            MainForm->RequestClose();
        });
        application->RunEventLoop();
        QVERIFY(application->Terminated());
        QCOMPARE(InfoForm->edit->text(), QStringLiteral("kept")); // not destroyed
    }
};

QTEST_APPLESS_MAIN(LifetimeTest)

#include "tst_lifetime.moc"
