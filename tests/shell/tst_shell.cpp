// The application object, failure boxes and modal showing, offscreen.
#include "failure.h"
#include "failure_capture.h"
#include "form.h"
#include "monitor_rule.h"
#include "startup.h"
#include "tapplication.h"
#include "test_support.h"
#include "x87.h"

#include <QMouseEvent>
#include <QtTest>

using velmora::Failure;
using velmora::FailureKind;
using velmora::shell::TApplication;

namespace {

FieldForm* MainForm = nullptr;
FieldForm* InfoForm = nullptr;

// A window whose construction fails, and one that records whether its
// reference already held it while it was being built.
struct TFailingForm : FieldForm {
    explicit TFailingForm(QWidget* parent) : FieldForm(parent) {
        throw Failure(FailureKind::Construction, "Cannot build the window");
    }
};
TFailingForm* FailingForm = nullptr;

struct TSelfAwareForm;
TSelfAwareForm* SelfAwareForm = nullptr;
bool referenceHeldDuringConstruction = false;
struct TSelfAwareForm : FieldForm {
    explicit TSelfAwareForm(QWidget* parent) : FieldForm(parent) {
        referenceHeldDuringConstruction = SelfAwareForm == this;
    }
};

// A widget that throws from an ordinary event handler, outside any
// ConnectCaptured handler.
class ThrowingWidget : public QWidget {
protected:
    void mousePressEvent(QMouseEvent*) override {
        velmora::x87::SetControlWord(0x027F); // 53-bit precision, as a fault may leave it
        throw Failure(FailureKind::Overflow, "Floating point overflow");
    }
};

void ShowMainForm() {
    MainForm->show();
    MainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
}

} // namespace

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        auto* application = TApplication::instance();
        application->AddWindow(MainForm);
        application->AddWindow(InfoForm);
        QCOMPARE(application->MainWindow(), MainForm);
        QCOMPARE(InfoForm->parentWidget(), MainForm);
        QVERIFY(InfoForm->isWindow());
        QVERIFY(!MainForm->isVisible());
        QVERIFY(!InfoForm->isVisible());
    }

    void init() {
        MainForm->edit->setText(QStringLiteral("5"));
        ShowMainForm();
    }

    void applicationTitleFromExecutableName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("upper case with extension") << "CALCULO.EXE"
                                                   << "Calculo";
        QTest::newRow("cut at the first dot") << "mi.calc.nueva.exe"
                                              << "mi";
        QTest::newRow("no extension") << "Calc"
                                      << "Calc";
        QTest::newRow("first letter kept") << "Mi.Calculadora.exe"
                                           << "Mi";
        QTest::newRow("folder dropped") << "/opt/Mi.Programa/bin/VELMORA.bin"
                                        << "Velmora";
        QTest::newRow("non-ASCII lower-cased") << "/usr/bin/ÁNGULO"
                                               << "Ángulo";
    }
    void applicationTitleFromExecutableName() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(TApplication::TitleFromExecutablePath(path), title);
    }

    void applicationTitleNamesTheRunningProgram() {
        auto* application = TApplication::instance();
        QCOMPARE(application->ApplicationTitle(), QStringLiteral("tst_shell"));
        // The X11 class name of every window, under which the desktop lists it.
        QCOMPARE(QCoreApplication::applicationName(), application->ApplicationTitle());
    }

    void addWindowHoldsTheReferenceFromConstructionOn() {
        auto* application = TApplication::instance();
        application->AddWindow(SelfAwareForm);
        QVERIFY(referenceHeldDuringConstruction);
        QCOMPARE(SelfAwareForm->parentWidget(), MainForm);

        bool failed = false;
        try {
            application->AddWindow(FailingForm);
        } catch (const Failure& failure) {
            failed = failure.kind() == FailureKind::Construction;
        }
        QVERIFY(failed);
        QCOMPARE(FailingForm, nullptr);
        QCOMPARE(application->MainWindow(), MainForm);
        QVERIFY(application->FailedConstructionSite() != nullptr);
    }

    void conversionFailureShowsOnePlainTextBox_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letters") << "abc"
                                 << "'abc' is not a valid floating point value.";
        QTest::newRow("empty") << ""
                               << "'' is not a valid floating point value.";
        QTest::newRow("markup shown literally") << "<b>5"
                                                << "'<b>5' is not a valid floating point value.";
    }
    void conversionFailureShowsOnePlainTextBox() {
        QFETCH(QString, field);
        QFETCH(QString, shown);
        MainForm->edit->setText(field);
        BoxWatcher watcher;
        QTest::mouseClick(MainForm->button, Qt::LeftButton);

        QCOMPARE(watcher.boxes().size(), 1u);
        const ShownBox& box = watcher.boxes().front();
        QCOMPARE(box.text, shown);
        QCOMPARE(box.format, Qt::PlainText);
        QCOMPARE(box.title, TApplication::instance()->ApplicationTitle());
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttonCount, 1);
        QVERIFY(box.okOnly);
    }

    void boxAddsTheFullStopByTheLastCharacter_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Floating point division by zero"
                                << "Floating point division by zero.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("question mark") << "Why?"
                                       << "Why?.";
        QTest::newRow("digit") << "Error 5"
                               << "Error 5.";
        QTest::newRow("slash") << "a/"
                               << "a/.";
        QTest::newRow("parenthesis") << "(x)"
                                     << "(x)";
        QTest::newRow("exclamation") << "Wow!"
                                     << "Wow!";
        QTest::newRow("space") << "Trailing "
                               << "Trailing ";
        QTest::newRow("non-ASCII") << "Ángulo ñ"
                                   << "Ángulo ñ.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void boxAddsTheFullStopByTheLastCharacter() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        BoxWatcher watcher;
        velmora::shell::RunCaptured(
            [&] { throw Failure(FailureKind::InvalidOperation, message.toStdString()); });
        QCOMPARE(watcher.boxes().size(), 1u);
        QCOMPARE(watcher.boxes().front().text, shown);
    }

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

    void failureResetsTheFloatingPointUnit() {
        BoxWatcher watcher;
        velmora::shell::RunCaptured([] {
            velmora::x87::SetControlWord(0x027F);
            throw Failure(FailureKind::Overflow, "Floating point overflow");
        });
        QCOMPARE(watcher.boxes().size(), 1u);
        QCOMPARE(velmora::x87::ControlWord(), velmora::x87::kControlWord);
    }

    void failureFromAnyEventHandlerIsShown() {
        ThrowingWidget widget;
        widget.resize(50, 50);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        BoxWatcher watcher;
        QTest::mouseClick(&widget, Qt::LeftButton);
        QCOMPARE(watcher.boxes().size(), 1u);
        QCOMPARE(watcher.boxes().front().text, QStringLiteral("Floating point overflow."));
        QCOMPARE(velmora::x87::ControlWord(), velmora::x87::kControlWord);
    }

    void noBoxWithoutFailure() {
        MainForm->edit->setText(QStringLiteral("2,5"));
        velmora::SetDecimalSeparator(',');
        BoxWatcher watcher;
        QTest::mouseClick(MainForm->button, Qt::LeftButton);
        velmora::SetDecimalSeparator('.');
        QVERIFY(watcher.boxes().empty());
        QCOMPARE(MainForm->value, 2.5L);
    }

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

    void monitorRule_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("own");
        QTest::addColumn<QRect>("active");
        QTest::addColumn<QPoint>("placed");
        const QRect left(0, 0, 1920, 1080);
        QTest::newRow("same offset on the other monitor")
            << QRect(100, 50, 400, 300) << left << QRect(1920, 0, 1280, 1024) << QPoint(2020, 50);
        QTest::newRow("pulled left and up to the edges")
            << QRect(1500, 900, 400, 300) << left << QRect(1920, 0, 1280, 1024)
            << QPoint(1920 + 1280 - 400, 1024 - 300);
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
    ShellTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell.moc"
