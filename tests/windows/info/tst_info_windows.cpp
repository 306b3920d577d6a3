// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The author window (Form2) and the tool-credit window (Form3): their
// layouts against the design tables, their pictures, and their modal
// showing from the main window.
#include "jpeg/jpeg_image.h"
#include "shell/tapplication.h"
#include "support/box_watcher.h"
#include "support/image_difference.h"
#include "support/modal_showing.h"
#include "support/program_windows.h"
#include "windows/information_window.h"
#include "windows/window_picture.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTest>

using namespace velmora::jpeg;
using namespace velmora::windows;

using velmora::shell::Form;
using velmora::shell::TApplication;

namespace {

// Null until initTestCase hands it to AddProgramWindows, so nothing that runs before the first
// test may use it.
Form* MainWindow = nullptr; // stands in for Form1, which owns the menu

const QColor kGreen(0, 128, 0);

// A function and not a constant, because the palette belongs to the application object, which main
// creates after the file's constants are built.
QColor WindowText() {
    return QApplication::palette().color(QPalette::WindowText);
}

// Compares with "Form2" alone: every other name, a misspelt one included, gives Form3. The cast is
// needed because the two pointers have different class types and the conditional needs a common
// one. The globals are read at each call, as they are set at run time.
Form* InfoWindow(const QString& name) {
    return name == QLatin1String("Form2") ? static_cast<Form*>(Form2) : Form3;
}

// Searches the whole tree below the window, so a control is found although it sits inside
// ClientArea. The result is null when no child has that name.
QWidget* Control(const QString& window, const QString& name) {
    return InfoWindow(window)->findChild<QWidget*>(name);
}

// The control must be a QLabel or a kind of QAbstractButton, since the result of the second cast
// is used without a check.
QString Text(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return qobject_cast<const QAbstractButton*>(control)->text();
}

// One row of a window's control table. An empty text means the author's
// details, which are the project's own and only need to fit.
struct ControlRow {
    const char* window;
    const char* name;
    // Compared with the class name in the meta-object, so a subclass with its own Q_OBJECT does
    // not match.
    const char* kind;
    // In the coordinates of ClientArea, the direct parent, and not of the screen.
    QRect geometry;
    QString text;
    int pixelSize;
    bool bold;
    // Kept as a flag because the other colour comes from the application palette, which does not
    // exist when the table is built; controls_data turns it into a colour.
    bool greenText; // the window's font colour clGreen; else clWindowText
};

const QString kButtonCaption = QStringLiteral("Cerrar y Regresar al Programa");
// The dashes have to fill a control 568 pixels wide. At 3 pixels a dash they would reach only 564,
// so the font must give slightly more than that.
const QString kRule(188, QLatin1Char('-'));

// Each entry becomes one test row in controls_data. Image1 is left out, as picture() checks it
// with its own geometry.
const ControlRow kControls[] = {
    {"Form2", "StaticText1", "QLabel", {16, 16, 246, 24}, {}, 16, true, false},
    {"Form2", "StaticText2", "QLabel", {16, 64, 196, 20}, {}, 13, false, false},
    {"Form2", "StaticText8", "QLabel", {72, 88, 228, 20}, {}, 13, false, false},
    {"Form2", "StaticText3", "QLabel", {16, 112, 168, 20}, {}, 13, false, false},
    {"Form2", "StaticText7", "QLabel", {64, 136, 401, 20}, {}, 13, false, false},
    {"Form2", "StaticText6", "QLabel", {64, 160, 126, 20}, {}, 13, false, false},
    {"Form2", "StaticText5", "QLabel", {64, 184, 483, 20}, {}, 13, false, false},
    {"Form2", "StaticText4", "QLabel", {64, 208, 552, 20}, {}, 13, false, false},
    {"Form2", "StaticText9", "QLabel", {16, 232, 568, 17}, kRule, 11, false, true},
    {"Form2",
     "StaticText10",
     "QLabel",
     {16, 256, 59, 17},
     QStringLiteral("Teléfono:"),
     11,
     true,
     false},
    {"Form2", "StaticText12", "QLabel", {80, 256, 226, 17}, {}, 11, false, true},
    {"Form2", "Button1", "QPushButton", {360, 264, 161, 33}, kButtonCaption, 11, false, true},
    {"Form2",
     "StaticText13",
     "QLabel",
     {16, 280, 42, 17},
     QStringLiteral("e-mail:"),
     11,
     true,
     false},
    {"Form2", "StaticText11", "QLabel", {80, 280, 115, 17}, {}, 11, false, true},
    {"Form2",
     "StaticText14",
     "QLabel",
     {16, 304, 56, 17},
     QStringLiteral("web site:"),
     11,
     true,
     false},
    {"Form2", "StaticText15", "QLabel", {80, 304, 192, 17}, {}, 11, false, true},
    {"Form2", "StaticText16", "QLabel", {360, 320, 196, 17}, {}, 11, false, true},
    {"Form3", "Button1", "QPushButton", {192, 360, 169, 33}, kButtonCaption, 11, false, false},
};

// What a widget held when it was first painted: the first frame it is in.
class FirstPaintWatch : public QObject {
public:
    // The label must outlive the watch, whose destructor still uses it. The watch has to exist
    // before the window is shown, or the first paint goes unseen.
    explicit FirstPaintWatch(QLabel& label) : label_(label) { label_.installEventFilter(this); }
    ~FirstPaintWatch() override { label_.removeEventFilter(this); }

    // Set once and never reset, so later paints, such as the one that grab() causes, cannot
    // overwrite the size taken at the first.
    bool painted = false;
    QSize pixmapSize;

protected:
    // An event filter runs before the label handles the event, so the pixmap read here is the one
    // that this paint is about to draw. A label without a picture gives an empty size, which then
    // fails the comparison in picture().
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &label_ && event->type() == QEvent::Paint && !painted) {
            painted = true;
            pixmapSize = label_.pixmap().size();
        }
        // False passes the event on to the label; true would swallow the paint and leave the
        // control blank.
        return false;
    }

private:
    QLabel& label_;
};

} // namespace

// Qt Test runs these slots in the order of their declaration and calls each one once for every row
// of its _data partner. The tests share one Form2 and one Form3, apart from the damaged TForm3
// built for a single test. So window() comes first, while both are still hidden in their designed
// places, and a test that shows a window must close it, undo any move and wait for the main window
// to be active again.
class TestInfoWindows : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests; if a check fails here, Qt Test skips the rest. The wait matters
    // because later tests expect the main window to become active again after each modal showing.
    void initTestCase() {
        AddProgramWindows(MainWindow);
        MainWindow->resize(300, 200);
        MainWindow->show();
        QVERIFY(QTest::qWaitForWindowActive(MainWindow));
    }

    // Runs once after the last test, while the application object in main still exists: widgets
    // must not outlive it.
    void cleanupTestCase() { TApplication::instance()->DestroyWindows(); }

    // For Form2 the sum is 635 - 2 * 4 = 627 wide and 388 - 2 * 4 - 19 = 361 high; for Form3 it
    // gives 536 and 401 in the same way.
    void window_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QSize>("clientSize");
        QTest::addColumn<QColor>("fontColour");
        // Client size: the outer size less a 4-pixel frame on each side and
        // a 19-pixel caption (635 x 388 and 544 x 428 outside).
        QTest::newRow("Form2") << QStringLiteral("Form2") << QPoint(115, 109) << QSize(627, 361)
                               << kGreen;
        QTest::newRow("Form3") << QStringLiteral("Form3") << QPoint(168, 109) << QSize(536, 401)
                               << WindowText();
    }

    void window() {
        QFETCH(QString, name);
        QFETCH(QPoint, position);
        QFETCH(QSize, clientSize);
        QFETCH(QColor, fontColour);
        Form* form = InfoWindow(name);
        QVERIFY(form != nullptr);
        QCOMPARE(form->objectName(), name);
        QCOMPARE(form->windowTitle(), name);
        QVERIFY(!form->isVisible());
        // A widget with a parent is normally embedded in it. This check and the next one together
        // demand a separate window that is still owned by the main window.
        QVERIFY(form->isWindow());
        QCOMPARE(form->parentWidget(), MainWindow); // transient: one desktop entry
        // With this attribute the first close would delete the window and leave the shared pointer
        // dangling for the next showing.
        QVERIFY(!form->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(form->pos(), position);
        // size() leaves out the window frame, which is why the table holds client sizes.
        QCOMPARE(form->size(), clientSize);
        QCOMPARE(form->font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(form->font().pixelSize(), 11);
        QVERIFY(!form->font().bold());
        QCOMPARE(form->palette().color(QPalette::WindowText), fontColour);
        QCOMPARE(form->palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Window));
    }

    // Rows are named after window and control, such as "Form2.StaticText1", since names like
    // Button1 occur in both windows.
    void controls_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("colour");
        for (const ControlRow& row : kControls)
            QTest::addRow("%s.%s", row.window, row.name)
                << QString(row.window) << QString(row.name) << QString(row.kind) << row.geometry
                << row.text << row.pixelSize << row.bold << (row.greenText ? kGreen : WindowText());
    }

    void controls() {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(QColor, colour);
        QWidget* control = Control(window, name);
        QVERIFY(control != nullptr);
        QCOMPARE(control->metaObject()->className(), kind);
        QCOMPARE(control->parentWidget()->objectName(), QStringLiteral("ClientArea"));
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(control->font().pixelSize(), pixelSize);
        QCOMPARE(control->font().bold(), bold);
        // Labels and buttons draw their text with different palette roles, so the control is asked
        // for its own role and one colour column serves both.
        QCOMPARE(control->palette().color(control->foregroundRole()), colour);

        const QFontMetrics metrics(control->font());
        const int advance = metrics.horizontalAdvance(Text(control));
        QVERIFY2(metrics.height() <= geometry.height(), "the text is cut at the bottom");
        // The rule is meant to be cut off at the right edge, so its width check is the reverse of
        // the one below: at least 568 pixels, not at most. The early return keeps it away from
        // that check.
        if (text == kRule) {
            QCOMPARE(Text(control), text);
            QVERIFY2(advance >= geometry.width(), "the rule does not reach across its control");
            return;
        }
        // A row without a text still demands some visible characters: an empty label, or one
        // holding only spaces, would fit any width and fails here.
        if (!text.isEmpty())
            QCOMPARE(Text(control), text);
        else
            QVERIFY(!Text(control).trimmed().isEmpty());
        QVERIFY2(
            advance <= geometry.width(),
            qPrintable(QStringLiteral("'%1' needs %2 pixels").arg(Text(control)).arg(advance)));
    }

    // The author's details are the project's own: no real contact anywhere.
    void contactDetailsArePlaceholders() {
        QVERIFY(Text(Control("Form2", "StaticText11")).endsWith(QLatin1String("@velmora.invalid")));
        QVERIFY(Text(Control("Form2", "StaticText15")).contains(QLatin1String("velmora.invalid")));
        // This label shares the row of the "Teléfono:" caption, both at y = 256; without a digit
        // it cannot hold a number to dial.
        QVERIFY(!Text(Control("Form2", "StaticText12")).contains(QRegularExpression("[0-9]")));
    }

    void placeAndDateKeepsTheWindowBackground() {
        QWidget* control = Control("Form2", "StaticText16");
        // With this property set the label fills its own area with its Window colour before
        // drawing, so that colour must equal the application's for the label to blend in.
        QVERIFY(control->autoFillBackground());
        QCOMPARE(control->palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Window));
    }

    void statusBar() {
        // A layout may put off its work until the window is shown. Activating it now gives the bar
        // and the central widget their final geometry, which the comparisons below need.
        Form2->layout()->activate();
        // The search by name has to come before statusBar(), which creates a bar when the window
        // has none and would hide a missing one.
        auto* bar = Form2->findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
        QVERIFY(bar != nullptr);
        QCOMPARE(Form2->statusBar(), bar);
        QCOMPARE(bar->geometry(), QRect(0, 342, 627, 19));
        // The two parts share the client height without a gap: 342 + 19 = 361.
        QCOMPARE(Form2->centralWidget()->geometry(), QRect(0, 0, 627, 342));
        QVERIFY(bar->isSizeGripEnabled());
        QVERIFY(bar->currentMessage().isEmpty());
        QVERIFY(bar->findChildren<QLabel*>().isEmpty());
        // Searched for as a child, because asking a main window for its status bar would create
        // it.
        QVERIFY(Form3->findChild<QStatusBar*>() == nullptr);
    }

    void tabOrder_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Form2") << QStringLiteral("Form2")
                               << QStringList{"StaticText1",  "StaticText2",  "StaticText3",
                                              "Button1",      "StaticText4",  "StaticText5",
                                              "StaticText6",  "StaticText7",  "StaticText8",
                                              "StaticText9",  "StaticText10", "StaticText11",
                                              "StaticText12", "StaticText13", "StaticText14",
                                              "StaticText15", "StaticText16"};
        QTest::newRow("Form3") << QStringLiteral("Form3") << QStringList{"Button1"};
    }

    // The focus chain keeps the tables' tab order; of its controls only the
    // button takes the focus, as static texts and pictures are no tab stops.
    void tabOrder() {
        QFETCH(QString, window);
        QFETCH(QStringList, order);
        Form* form = InfoWindow(window);
        QStringList chain;
        QStringList focusable;
        // The focus chain is a ring, so the walk starts after the window and ends on coming back
        // to it. It also passes containers and other helpers, which the name filter keeps out of
        // the order.
        for (QWidget* w = form->nextInFocusChain(); w != form; w = w->nextInFocusChain()) {
            const QString name = w->objectName();
            if (name.startsWith(QLatin1String("StaticText")) ||
                name.startsWith(QLatin1String("Button")))
                chain << name;
            // Tested for every widget on the ring, not just the named controls, so an unexpected
            // tab stop also lands in the list. The bit test matches combined policies such as
            // StrongFocus.
            if (w->focusPolicy() & Qt::TabFocus)
                focusable << name;
        }
        QCOMPARE(chain, order);
        QCOMPARE(focusable, QStringList{"Button1"});
    }

    // The two rows cover both cases. The portrait is larger than its control, losing 3 columns and
    // 17 rows; the tools credit is smaller and leaves 4 columns and 3 rows of the control
    // uncovered.
    void picture_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QSize>("pictureSize");
        QTest::newRow("Form2 portrait")
            << QStringLiteral("Form2") << QStringLiteral(":/pictures/author-portrait.jpg")
            << QRect(400, 8, 129, 113) << QSize(132, 130);
        QTest::newRow("Form3 tools credit")
            << QStringLiteral("Form3") << QStringLiteral(":/pictures/tools-credit.jpg")
            << QRect(32, 8, 449, 345) << QSize(445, 342);
    }

    // Opening the window shows its picture in the window's first frame: the
    // control holds the decoded picture when it is first painted. It draws
    // the picture unscaled from its top-left corner and clipped to its
    // bounds: what it shows is the picture's top-left part.
    void picture() {
        QFETCH(QString, window);
        QFETCH(QString, resource);
        QFETCH(QRect, geometry);
        QFETCH(QSize, pictureSize);
        auto* image = qobject_cast<QLabel*>(Control(window, "Image1"));
        QVERIFY(image != nullptr);
        QCOMPARE(image->geometry(), geometry);
        QCOMPARE(image->focusPolicy(), Qt::NoFocus);

        const FirstPaintWatch firstPaint(*image);
        Form* form = InfoWindow(window);
        QImage grabbed;
        bool shown = false;
        // Set up before ExecuteModal, which does not return until the window is closed. The
        // callback therefore has to end the showing itself, after taking the grab while the window
        // is visible.
        WhenShownModally(form, shown, [&] {
            grabbed = image->grab().toImage();
            form->close();
        });
        QCOMPARE(form->ExecuteModal(), 2);
        QVERIFY(shown);
        QVERIFY2(firstPaint.painted, "the picture control was never painted");
        QCOMPARE(firstPaint.pixmapSize, pictureSize);
        QCOMPARE(image->pixmap().size(), pictureSize);

        // Decoded here a second time, apart from the window, as the reference. Both images are
        // brought to RGB32 because images of different formats do not compare equal.
        const QImage picture =
            DecodeJpeg(ReadPictureResource(resource)).convertToFormat(QImage::Format_RGB32);
        const qreal ratio = grabbed.devicePixelRatio();
        // A grab counts device pixels: the portrait control gives 129 x 113 at ratio 1 and 258 x
        // 226 at ratio 2.
        QCOMPARE(grabbed.size(), geometry.size() * ratio);
        QImage shownPicture =
            grabbed.scaled(geometry.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
        // After scaling, one image pixel is one device-independent pixel, so the ratio carried
        // over from the grab no longer applies.
        shownPicture.setDevicePixelRatio(1);
        // The part that both images have: 129 x 113 for the portrait, limited by the control, and
        // 445 x 342 for the tools credit, limited by the picture.
        const QRect overlap = QRect(QPoint(0, 0), geometry.size()).intersected(picture.rect());
        if (ratio == 1) {
            // At ratio 1 nothing may be resampled, so a shift or scaling of the picture shows up
            // as unequal pixels.
            QCOMPARE(shownPicture.copy(overlap), picture.copy(overlap));
        } else {
            // Qt smooths a picture that it enlarges for a denser screen; in
            // device-independent pixels it must still be the same picture
            // (a picture scaled to its control differs by 11 or more).
            const double difference =
                MeanDifference(shownPicture.copy(overlap), picture.copy(overlap));
            QVERIFY2(difference < 6, qPrintable(QString::number(difference)));
        }
        // The window system hands activation back some time after the close, so this polls instead
        // of comparing once.
        QTRY_COMPARE(QApplication::activeWindow(), MainWindow);
    }

    // A picture whose stream passes the check made when the window is built
    // but does not decode (a stretch of its Huffman-coded data lost, every
    // marker in place) shows as a failure box when the window is first
    // shown; the window shows without it and closes as usual.
    void pictureThatDoesNotDecodeShowsAFailureBox() {
        QByteArray credit = ReadPictureResource(QStringLiteral(":/pictures/tools-credit.jpg"));
        credit.remove(credit.size() / 2, 256); // inside the picture data
        TForm3 damaged(MainWindow, credit);
        // Has to exist before ExecuteModal, as the failure box comes up during the showing.
        const BoxWatcher watcher;
        bool shown = false;
        WhenShownModally(&damaged, shown, [&] { damaged.close(); });
        QCOMPARE(damaged.ExecuteModal(), 2);
        QVERIFY(shown);
        // Checked before the box is read below, since index 0 needs at least one entry.
        QCOMPARE(watcher.boxes().size(), std::size_t(1));
        QVERIFY2(watcher.boxes()[0].text.startsWith(QLatin1String("Cannot decode JPEG picture: ")),
                 qPrintable(watcher.boxes()[0].text));
        QVERIFY(damaged.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());
        QTRY_COMPARE(QApplication::activeWindow(), MainWindow);
    }

    void closesWithResultTwo_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Form2 by Button1") << QStringLiteral("Form2") << true;
        QTest::newRow("Form2 by close box") << QStringLiteral("Form2") << false;
        QTest::newRow("Form3 by Button1") << QStringLiteral("Form3") << true;
        QTest::newRow("Form3 by close box") << QStringLiteral("Form3") << false;
    }

    // Shown modally with the focus on its button, hidden again (never
    // destroyed) by its button or close box, with the result 2.
    void closesWithResultTwo() {
        QFETCH(QString, window);
        QFETCH(bool, byButton);
        Form* form = InfoWindow(window);
        // Becomes null by itself if the window is deleted, which a plain pointer could not tell.
        // It is checked after the showing, before the window is used again.
        const QPointer<Form> same = form;
        auto* button = form->findChild<QPushButton*>(QStringLiteral("Button1"));
        // The callback only records; the comparisons follow after ExecuteModal. A failing check
        // inside the callback would return from the callback alone and could skip the close.
        QWidget* focusWhileShown = nullptr;
        QWidget* modalWhileShown = nullptr;
        bool shown = false;
        bool sizeGripShown = false;
        WhenShownModally(form, shown, [&] {
            focusWhileShown = QApplication::focusWidget();
            modalWhileShown = QApplication::activeModalWidget();
            // Form3 has no status bar and so no grip: the search gives null, which counts as not
            // shown.
            const auto* grip = form->findChild<QSizeGrip*>();
            sizeGripShown = grip != nullptr && grip->isVisible();
            if (byButton)
                QTest::mouseClick(button, Qt::LeftButton);
            else
                form->close();
        });
        const int result = form->ExecuteModal();
        QVERIFY2(shown, "the window was not shown modally and active");
        QCOMPARE(result, 2);
        QCOMPARE(focusWhileShown, button);
        QCOMPARE(modalWhileShown, form);
        QCOMPARE(sizeGripShown, window == QLatin1String("Form2")); // in its status bar
        QVERIFY(same != nullptr);
        QVERIFY(!form->isVisible());
        QVERIFY(!form->IsModalShowing());
        QTRY_COMPARE(QApplication::activeWindow(), MainWindow);
    }

    // Each showing is the same window where the user last left it.
    void showsAgainWhereItWasLeft_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("Form2") << QStringLiteral("Form2");
        QTest::newRow("Form3") << QStringLiteral("Form3");
    }

    void showsAgainWhereItWasLeft() {
        QFETCH(QString, window);
        Form* form = InfoWindow(window);
        const QRect designed = form->geometry();
        // Moves the window and also enlarges it, so both position and size must survive. For Form2
        // the designed 627 x 361 at (115, 109) becomes 647 x 371 at (155, 139).
        const QRect left = designed.translated(40, 30).adjusted(0, 0, 20, 10);
        auto* button = form->findChild<QPushButton*>(QStringLiteral("Button1"));
        bool shown = false;
        WhenShownModally(form, shown, [&] {
            form->setGeometry(left);
            QTest::mouseClick(button, Qt::LeftButton);
        });
        QCOMPARE(form->ExecuteModal(), 2);
        QVERIFY(shown);
        // The menu that shows the window again is the main window's.
        QTRY_COMPARE(QApplication::activeWindow(), MainWindow);

        // Starts as a null rectangle, so the comparison with the left geometry fails if the second
        // callback never runs.
        QRect again;
        WhenShownModally(form, shown, [&] {
            again = form->geometry();
            form->close();
        });
        QCOMPARE(form->ExecuteModal(), 2);
        QVERIFY(shown);
        QCOMPARE(again, left);
        // Puts the shared window back to its designed place and size.
        form->setGeometry(designed);
        QTRY_COMPARE(QApplication::activeWindow(), MainWindow);
    }
};

// Written out because the windows need a TApplication, where Qt's ready-made test main would
// create a plain QApplication. The application is declared first and so outlives the test object.
// The exit code is the result of qExec, which is 0 when no test failed.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestInfoWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_info_windows.moc"
