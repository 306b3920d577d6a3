// How the event loop ends: closing the main window, the quit request and
// SIGTERM, also in the middle of a modal showing. Terminated never returns to
// false, so every case runs with an application object of its own.
#include "tapplication.h"
#include "test_support.h"

#include <QtTest>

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
