// The application object, failure boxes and modal showing, offscreen.
#include "appearance/appearance.h"
#include "appearance/shared_icon_style.h"
#include "arithmetic.h"
#include "box_watcher.h"
#include "failure.h"
#include "failure_box.h"
#include "failure_capture.h"
#include "field_form.h"
#include "form.h"
#include "monitor_rule.h"
#include "separator_scope.h"
#include "startup.h"
#include "tapplication.h"

#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <limits>
#include <stdexcept>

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

// A division by zero in the arithmetic, with the inexact flag of an earlier
// step still pending, as a fault in the middle of a formula meets the unit.
[[noreturn]] void DivideByZeroInTheArithmetic() {
    using namespace velmora::fpu;
    const velmora::Extended one(1.0f);
    const velmora::Extended third = Divide(unchecked, one, velmora::Extended(3.0f));
    Unit::Evaluate([&](auto m) { return Divide(m, third, velmora::Extended(0.0f)); });
    throw std::logic_error("a division by zero that did not fail");
}

// The unit as a fresh start leaves it: the program's control word, no flag
// pending.
bool UnitAsAFreshStart() {
    using namespace velmora::fpu;
    return Unit::ControlWord() == kControlWord && (Unit::StatusWord() & 0x3F) == 0;
}

// A widget that fails from an ordinary event handler, outside any
// ConnectCaptured handler.
class ThrowingWidget : public QWidget {
protected:
    void mousePressEvent(QMouseEvent*) override { DivideByZeroInTheArithmetic(); }
};

// A style whose dialog buttons show icons, as they do on X11 desktops.
class ButtonIconStyle : public QProxyStyle {
public:
    ButtonIconStyle() : QProxyStyle(QStringLiteral("Fusion")) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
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

    // Every window, and the failure box, carries the icon that the desktop
    // entry installs, in both of its sizes.
    void windowsCarryTheInstalledIcon_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("48") << 48;
        QTest::newRow("128") << 128;
    }
    void windowsCarryTheInstalledIcon() {
        QFETCH(int, size);
        const QImage installed(QStringLiteral(VELMORA_ICONS_DIR "/velmora-%1.png").arg(size));
        QVERIFY(!installed.isNull());
        // Through a pixmap, as the windows' icons go, so that both sides are
        // rounded alike.
        const QImage expected = QPixmap::fromImage(installed).toImage();
        const QSize pixels(size, size);
        // The icon comes once the main window's first frame is on the screen.
        QTRY_VERIFY(QApplication::windowIcon().availableSizes().contains(pixels));
        QMessageBox box;
        for (const QWidget* window : {static_cast<QWidget*>(MainForm),
                                      static_cast<QWidget*>(InfoForm), static_cast<QWidget*>(&box)})
            QCOMPARE(window->windowIcon().pixmap(pixels).toImage(), expected);
    }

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
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // The rule itself is the solver's (WithFullStop, with its own table of
    // cases); here only that the box shows the message through it, and that
    // a message in UTF-8 reaches the box whole.
    void boxShowsTheMessageThroughTheFullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("appended") << "Floating point division by zero"
                                  << "Floating point division by zero.";
        QTest::newRow("kept") << "Done."
                              << "Done.";
        QTest::newRow("non-ASCII") << "Ángulo ñ"
                                   << "Ángulo ñ.";
    }
    void boxShowsTheMessageThroughTheFullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        BoxWatcher watcher;
        velmora::shell::RunCaptured(
            [&] { throw Failure(FailureKind::InvalidOperation, message.toStdString()); });
        QCOMPARE(watcher.boxes().size(), 1u);
        QCOMPARE(watcher.boxes().front().text, shown);
    }

    void plainBoxRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("fits");
        const QRect wide(0, 0, 1920, 1080);
        const QRect small(0, 0, 320, 240);
        const QString paragraph = QStringLiteral("palabra ").repeated(60);
        QTest::newRow("conversion message")
            << "'abc' is not a valid floating point value." << wide << true;
        QTest::newRow("empty") << "" << wide << true;
        QTest::newRow("paragraph of words") << paragraph << wide << true;
        QTest::newRow("paragraph on a small screen") << paragraph << small << false;
        QTest::newRow("ten short lines") << QStringLiteral("1\n").repeated(10) << wide << true;
        QTest::newRow("a thousand short lines")
            << QStringLiteral("1\n").repeated(1000) << wide << false;
        QTest::newRow("run of 200 letters split into words")
            << QStringLiteral("xxxxxxxxx ").repeated(20) << wide << true;
        QTest::newRow("unbroken run of 200 letters")
            << QString(200, QLatin1Char('x')) << wide << false;
        QTest::newRow("100,000 characters") << QString(100000, QLatin1Char('x')) << wide << false;
    }
    void plainBoxRule() {
        QFETCH(QString, text);
        QFETCH(QRect, area);
        QFETCH(bool, fits);
        QCOMPARE(velmora::shell::FitsPlainFailureBox(text, QApplication::font(), area), fits);
    }

    // Every failure box fits the screen's available geometry with its OK
    // button inside; a text too large for the plain box is shown complete in
    // a read-only scrolling area, and the keys still answer the box.
    void failureBoxFitsTheScreen_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("throughField");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keyInScrollingArea");

        const QString overflow = QStringLiteral("Floating point overflow");
        QTest::newRow("short, clicked")
            << overflow << false << overflow + "." << false << 0 << false;
        QTest::newRow("short, Return")
            << overflow << false << overflow + "." << false << int(Qt::Key_Return) << false;
        const QString largest = LargestPlainParagraph();
        QTest::newRow("largest plain paragraph")
            << largest << false << largest + "." << false << int(Qt::Key_Return) << false;
        QTest::newRow("one word more") << largest + " palabra" << false << largest + " palabra."
                                       << true << int(Qt::Key_Return) << false;

        // 100,000 characters typed into a field: digits, then a letter.
        const QString field =
            QStringLiteral("1234567890").repeated(9999) + QStringLiteral("123456789x");
        const QString conversion = "'" + field + "' is not a valid floating point value.";
        QTest::newRow("long field, Return")
            << field << true << conversion << true << int(Qt::Key_Return) << false;
        QTest::newRow("long field, Escape")
            << field << true << conversion << true << int(Qt::Key_Escape) << false;
        QTest::newRow("long field, Return in the text")
            << field << true << conversion << true << int(Qt::Key_Return) << true;
        QTest::newRow("long field, Enter in the text")
            << field << true << conversion << true << int(Qt::Key_Enter) << true;

        const QString markup = QStringLiteral("<b>5</b>\n").repeated(11111) + "fin";
        QTest::newRow("markup on many lines")
            << markup << false << markup + "." << true << int(Qt::Key_Return) << false;
        QTest::newRow("markup on many lines, Escape in the text")
            << markup << false << markup + "." << true << int(Qt::Key_Escape) << true;
        const QString words = QStringLiteral("palabra ").repeated(12499) + "final";
        QTest::newRow("many words")
            << words << false << words + "." << true << int(Qt::Key_Return) << false;
    }
    void failureBoxFitsTheScreen() {
        QFETCH(QString, input);
        QFETCH(bool, throughField);
        QFETCH(QString, shown);
        QFETCH(bool, scrolls);
        QFETCH(int, key);
        QFETCH(bool, keyInScrollingArea);

        BoxWatcher watcher(key, keyInScrollingArea);
        if (throughField) {
            MainForm->edit->setMaxLength(std::numeric_limits<int>::max());
            MainForm->edit->setText(input);
            QCOMPARE(MainForm->edit->text().size(), input.size());
            QTest::mouseClick(MainForm->button, Qt::LeftButton);
            MainForm->edit->setMaxLength(32767); // QLineEdit's own default
        } else {
            velmora::shell::RunCaptured(
                [&] { throw Failure(FailureKind::InvalidOperation, input.toStdString()); });
        }

        QCOMPARE(watcher.boxes().size(), 1u);
        const ShownBox& box = watcher.boxes().front();
        QCOMPARE(box.title, TApplication::instance()->ApplicationTitle());
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.format, Qt::PlainText);
        QCOMPARE(box.buttonCount, 1);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(box.text == shown); // QCOMPARE would print 100,000 characters
        QCOMPARE(box.scrolls, scrolls);
        if (scrolls) {
            QVERIFY(box.scrollingAreaReadOnly);
            QCOMPARE(box.scrolledText.size(), shown.size());
            QVERIFY(box.scrolledText == shown);
        }
        QVERIFY2(box.screenArea.contains(box.frame),
                 qPrintable(QStringLiteral("frame %1x%2 at %3,%4 on %5x%6")
                                .arg(box.frame.width())
                                .arg(box.frame.height())
                                .arg(box.frame.x())
                                .arg(box.frame.y())
                                .arg(box.screenArea.width())
                                .arg(box.screenArea.height())));
        QVERIFY(!box.okButton.isEmpty());
        QVERIFY(box.inside.contains(box.okButton));
        if (key != 0) {
            QVERIFY(box.closedByKey);
            QCOMPARE(box.keyInScrollingArea, keyInScrollingArea);
        }
        if (keyInScrollingArea) {
            QCOMPARE(box.copiedText.size(), shown.size());
            QVERIFY(box.copiedText == shown);
        }
    }

    // The scrolling box takes the size its text area needs on any screen,
    // whatever width QMessageBox would give itself there.
    void scrollingBoxHoldsItsContents_data() {
        QTest::addColumn<QRect>("area");
        QTest::newRow("this screen") << QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("1280x1024") << QRect(0, 0, 1280, 1024);
        QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080);
        QTest::newRow("3840x2160 beside") << QRect(1920, 0, 3840, 2160);
    }
    void scrollingBoxHoldsItsContents() {
        QFETCH(QRect, area);
        const QString text = QString(100000, QLatin1Char('7'));
        velmora::shell::FailureBox box(QStringLiteral("Velmora"), text);
        box.FitToScreen(area);
        QVERIFY(box.TextArea() != nullptr);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QApplication::processEvents();

        QVERIFY(box.width() <= area.width() && box.height() <= area.height());
        QVERIFY(box.rect().contains(box.TextArea()->geometry()));
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        QVERIFY(ok->isVisible());
        const QRect okRect(ok->mapTo(&box, QPoint(0, 0)), ok->size());
        QVERIFY(box.rect().contains(okRect));
        QVERIFY(!box.TextArea()->geometry().intersects(okRect));
        QVERIFY(box.TextArea()->toPlainText() == text);
        box.close();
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

    // Every failure box shows the one OK icon: the style would make a new
    // icon for each box, and each would take new room in the pixmap cache.
    void failureBoxesShareOneButtonIcon() {
        // Offscreen, dialog buttons have no icons unless the style says so;
        // the application's style shares the icons of whichever style it has.
        QApplication::setStyle(new velmora::appearance::SharedIconStyle(new ButtonIconStyle));
        const auto restoreStyle = qScopeGuard([] { QApplication::setStyle("Fusion"); });
        MainForm->edit->setText(QStringLiteral("abc"));
        BoxWatcher watcher;
        QTest::mouseClick(MainForm->button, Qt::LeftButton);
        QTest::mouseClick(MainForm->button, Qt::LeftButton);

        QCOMPARE(watcher.boxes().size(), 2u);
        QVERIFY(watcher.boxes()[0].okIconKey != 0);
        QCOMPARE(watcher.boxes()[1].okIconKey, watcher.boxes()[0].okIconKey);
    }

    // Every failure box shows the same picture of the critical icon. A style
    // that makes a new icon for each box has Qt draw a new picture for each,
    // and keep every one in its pixmap cache (Qt 6.8's styles do).
    void failureBoxesShareOneMessageIcon() {
        velmora::appearance::AdoptDesktopStyle();
        const auto restoreStyle = qScopeGuard([] { QApplication::setStyle("Fusion"); });
        const QStyle* style = QApplication::style();
        QCOMPARE(style->standardIcon(QStyle::SP_MessageBoxCritical).cacheKey(),
                 style->standardIcon(QStyle::SP_MessageBoxCritical).cacheKey());
        QVERIFY(style->standardIcon(QStyle::SP_MessageBoxWarning).cacheKey() !=
                style->standardIcon(QStyle::SP_MessageBoxCritical).cacheKey());

        MainForm->edit->setText(QStringLiteral("abc"));
        BoxWatcher watcher;
        QTest::mouseClick(MainForm->button, Qt::LeftButton);
        QTest::mouseClick(MainForm->button, Qt::LeftButton);

        QCOMPARE(watcher.boxes().size(), 2u);
        QCOMPARE(watcher.boxes()[0].icon, QMessageBox::Critical);
        QVERIFY(watcher.boxes()[0].messageIconKey != 0);
        QCOMPARE(watcher.boxes()[1].messageIconKey, watcher.boxes()[0].messageIconKey);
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

    void noBoxWithoutFailure() {
        MainForm->edit->setText(QStringLiteral("2,5"));
        const SeparatorScope comma(',');
        BoxWatcher watcher;
        QTest::mouseClick(MainForm->button, Qt::LeftButton);
        QVERIFY(watcher.boxes().empty());
        QVERIFY(MainForm->value == velmora::Extended(2.5));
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

    // The longest run of words whose failure message the plain box still
    // shows on the screen the tests run on.
    static QString LargestPlainParagraph() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QString word = QStringLiteral("palabra");
        const auto paragraph = [&](int words) {
            return QStringList(words, word).join(QLatin1Char(' '));
        };
        int fits = 1;
        int fails = 1;
        while (
            velmora::shell::FitsPlainFailureBox(paragraph(fails) + ".", QApplication::font(), area))
            fits = fails, fails *= 2;
        while (fails - fits > 1) {
            const int middle = (fits + fails) / 2;
            if (velmora::shell::FitsPlainFailureBox(paragraph(middle) + ".", QApplication::font(),
                                                    area))
                fits = middle;
            else
                fails = middle;
        }
        return paragraph(fits);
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
