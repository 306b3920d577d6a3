// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The application object: its title, the windows it adds and the icon it
// gives them, and the failures it catches from any event handler, offscreen.
#include "failure/failure.h"
#include "shell/shell_fixture.h"
#include "shell/tapplication.h"
#include "support/box_watcher.h"
#include "support/image_difference.h"

#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>

using velmora::Failure;
using velmora::FailureKind;
using velmora::shell::TApplication;

namespace {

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

// A widget that fails from an ordinary event handler, outside any
// ConnectCaptured handler.
class ThrowingWidget : public QWidget {
protected:
    void mousePressEvent(QMouseEvent*) override { DivideByZeroInTheArithmetic(); }
};

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AddFieldForms(); }

    void init() { ShowMainFormAfresh(); }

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
        QCOMPARE(application->ApplicationTitle(), QStringLiteral("tst_tapplication"));
        // The X11 class name of every window, under which the desktop lists it.
        QCOMPARE(QCoreApplication::applicationName(), application->ApplicationTitle());
    }

    // Every window, and the failure box, carries the program's icon at the
    // sizes the windows give the window system, in the unpremultiplied
    // ARGB32 that the window system takes: at 48 pixels the very icon that
    // the desktop entry installs, at 64 the same picture as the installed
    // 128-pixel one scaled down (within what rendering at the smaller size
    // changes at the edges).
    void windowsCarryTheInstalledIcon_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("installedSize");
        QTest::addColumn<double>("largestMeanDifference");
        QTest::newRow("48, as installed") << 48 << 48 << 0.0;
        QTest::newRow("64, the installed 128 scaled") << 64 << 128 << 1.5;
    }
    void windowsCarryTheInstalledIcon() {
        QFETCH(int, size);
        QFETCH(int, installedSize);
        QFETCH(double, largestMeanDifference);
        const QImage installed(
            QStringLiteral(VELMORA_ICONS_DIR "/velmora-%1.png").arg(installedSize));
        QVERIFY(!installed.isNull());
        const QSize pixels(size, size);
        const QImage expected =
            installed.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The icon comes once the main window's first frame is on the screen.
        QTRY_VERIFY(QApplication::windowIcon().availableSizes().contains(pixels));
        QMessageBox box;
        for (const QWidget* window :
             {static_cast<QWidget*>(MainForm), static_cast<QWidget*>(InfoForm),
              static_cast<QWidget*>(&box)}) {
            const QImage carried = window->windowIcon().pixmap(pixels).toImage();
            QCOMPARE(carried.format(), QImage::Format_ARGB32);
            const double difference = MeanDifference(carried, expected, AlphaChannel::Compared);
            QVERIFY2(difference <= largestMeanDifference,
                     qPrintable(QStringLiteral("mean difference %1 per channel").arg(difference)));
        }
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

    void failureFromAnyEventHandlerIsShown() {
#if defined(__arm__)
        // 32-bit ARM unwinds only through code built with unwind tables, and
        // Debian's armhf Qt widgets library has none: a failure thrown inside
        // a widget's own event handler cannot reach the application's catch
        // there and ends the program. The program's windows raise failures
        // only through connected handlers, which catch them in our own code
        // (the tests above).
        QSKIP("no unwinding through Qt's own frames on 32-bit ARM");
#endif
        ThrowingWidget widget;
        widget.resize(50, 50);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        BoxWatcher watcher;
        QTest::mouseClick(&widget, Qt::LeftButton);
        QCOMPARE(watcher.boxes().size(), 1u);
        QCOMPARE(watcher.boxes().front().text, QStringLiteral("Floating point division by zero."));
        QVERIFY(UnitAsAFreshStart());
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tapplication.moc"
