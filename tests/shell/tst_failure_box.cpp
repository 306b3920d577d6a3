// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The failure box: one plain-text box with the message through the full-stop
// rule, and a box that fits the screen whatever its text, offscreen.
#include "failure/failure.h"
#include "shell/failure_box.h"
#include "shell/failure_capture.h"
#include "shell/shell_fixture.h"
#include "shell/tapplication.h"
#include "support/box_watcher.h"

#include <QTest>

#include <limits>

using velmora::Failure;
using velmora::FailureKind;
using velmora::shell::TApplication;

// Provokes failures and compares the box that comes up with what each data row expects. Failures
// come by two routes: text typed into the main form's field and a click on its button, or a
// Failure thrown inside RunCaptured. A BoxWatcher made beforehand records the box, and the checks
// read that record afterwards. Two other tests work below that level: one calls the size rule with
// made-up screen areas, the other builds a FailureBox directly and measures it while it is up. The
// rows around the plain box's limit are computed at run time, because that limit depends on the
// font and the screen.
class FailureBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AddFieldForms(); }

    // Qt Test calls this before every data row, not once per test function, so each row starts
    // from its own call.
    void init() { ShowMainFormAfresh(); }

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
        // The watcher must exist before the click: the click returns only once the box is gone, so
        // nothing later in this function could see it.
        BoxWatcher watcher;
        QTest::mouseClick(MainForm->button, Qt::LeftButton);

        // A failed QCOMPARE returns from the test, so front() below is never reached with an empty
        // list.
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
        // 8 characters but 10 bytes in UTF-8, since Á and ñ take two bytes each; reading the bytes
        // one by one as characters would show here.
        QTest::newRow("non-ASCII") << "Ángulo ñ"
                                   << "Ángulo ñ.";
    }
    void boxShowsTheMessageThroughTheFullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        BoxWatcher watcher;
        // Throwing directly leaves the form and the number conversion out, so the message under
        // test is exactly the row's.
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
        // The same 480 characters fit the wide area above and not this one, so the answer has to
        // depend on the area.
        QTest::newRow("paragraph on a small screen") << paragraph << small << false;
        QTest::newRow("ten short lines") << QStringLiteral("1\n").repeated(10) << wide << true;
        // Each line is one character wide, so only the height can rule this out: 1000 lines in
        // 1080 pixels leave about one pixel a line.
        QTest::newRow("a thousand short lines")
            << QStringLiteral("1\n").repeated(1000) << wide << false;
        QTest::newRow("run of 200 letters split into words")
            << QStringLiteral("xxxxxxxxx ").repeated(20) << wide << true;
        // As long as the row above, 200 characters, but with no space to wrap at: the answer turns
        // on the longest unbreakable stretch, not on the length alone.
        QTest::newRow("unbroken run of 200 letters")
            << QString(200, QLatin1Char('x')) << wide << false;
        QTest::newRow("100,000 characters") << QString(100000, QLatin1Char('x')) << wide << false;
    }
    void plainBoxRule() {
        QFETCH(QString, text);
        QFETCH(QRect, area);
        QFETCH(bool, fits);
        // Asks the rule itself without opening a box, so the areas need not match a real screen.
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
        // 0 means that no key is sent; the checks on how a key closed the box are then skipped.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keyInScrollingArea");

        const QString overflow = QStringLiteral("Floating point overflow");
        QTest::newRow("short, clicked")
            << overflow << false << overflow + "." << false << 0 << false;
        QTest::newRow("short, Return")
            << overflow << false << overflow + "." << false << int(Qt::Key_Return) << false;
        // Together with the next row this pins the exact switch between the two kinds of box: one
        // word is the whole difference. The search measures the paragraph with its full stop, as
        // the box shows it.
        const QString largest = LargestPlainParagraph();
        QTest::newRow("largest plain paragraph")
            << largest << false << largest + "." << false << int(Qt::Key_Return) << false;
        QTest::newRow("one word more") << largest + " palabra" << false << largest + " palabra."
                                       << true << int(Qt::Key_Return) << false;

        // 100,000 characters typed into a field: digits, then a letter.
        const QString field =
            QStringLiteral("1234567890").repeated(9999) + QStringLiteral("123456789x");
        // Already ends in a full stop, so none is added: 100,000 characters of field plus 39
        // around them.
        const QString conversion = "'" + field + "' is not a valid floating point value.";
        QTest::newRow("long field, Return")
            << field << true << conversion << true << int(Qt::Key_Return) << false;
        QTest::newRow("long field, Escape")
            << field << true << conversion << true << int(Qt::Key_Escape) << false;
        QTest::newRow("long field, Return in the text")
            << field << true << conversion << true << int(Qt::Key_Return) << true;
        QTest::newRow("long field, Enter in the text")
            << field << true << conversion << true << int(Qt::Key_Enter) << true;

        // 11,111 lines of 9 characters plus "fin" make 100,002. If the tags were taken as
        // formatting, they would be missing from the text read back.
        const QString markup = QStringLiteral("<b>5</b>\n").repeated(11111) + "fin";
        QTest::newRow("markup on many lines")
            << markup << false << markup + "." << true << int(Qt::Key_Return) << false;
        QTest::newRow("markup on many lines, Escape in the text")
            << markup << false << markup + "." << true << int(Qt::Key_Escape) << true;
        // 99,997 characters that can wrap at every space, unlike the long field, which offers no
        // such place.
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
            // With the default limit the field would keep only the first 32,767 characters, all
            // digits, and lose the final letter that makes the conversion fail.
            MainForm->edit->setMaxLength(std::numeric_limits<int>::max());
            MainForm->edit->setText(input);
            QCOMPARE(MainForm->edit->text().size(), input.size());
            QTest::mouseClick(MainForm->button, Qt::LeftButton);
            // The form is shared by the rows and tests that follow, so the limit is put back.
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
            // Comparing the sizes first gives a failure two readable numbers; the full comparison
            // after it prints no text.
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
            // Confirms that the key went where the row wanted it, so a row meant for the text
            // cannot pass by way of the box itself.
            QCOMPARE(box.keyInScrollingArea, keyInScrollingArea);
        }
        if (keyInScrollingArea) {
            // The copy must be complete too: for the markup row that includes all 11,111 line
            // breaks.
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
        // An area that does not start at the origin, like a second screen to the right. The checks
        // below compare sizes only, so no such screen has to exist.
        QTest::newRow("3840x2160 beside") << QRect(1920, 0, 3840, 2160);
    }
    void scrollingBoxHoldsItsContents() {
        QFETCH(QRect, area);
        // One unbroken run of digits, far too long for the plain box even at 3840 pixels, so the
        // text area is needed in every row.
        const QString text = QString(100000, QLatin1Char('7'));
        velmora::shell::FailureBox box(QStringLiteral("Velmora"), text);
        box.FitToScreen(area);
        QVERIFY(box.TextArea() != nullptr);
        // show() returns at once, where exec() would block until the box closed, so the layout can
        // be measured while the box is up.
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QApplication::processEvents();

        QVERIFY(box.width() <= area.width() && box.height() <= area.height());
        QVERIFY(box.rect().contains(box.TextArea()->geometry()));
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        QVERIFY(ok->isVisible());
        // The button sits inside QMessageBox's own button row, so its geometry() is relative to
        // that row; it is mapped to the box before being compared with the text area.
        const QRect okRect(ok->mapTo(&box, QPoint(0, 0)), ok->size());
        QVERIFY(box.rect().contains(okRect));
        QVERIFY(!box.TextArea()->geometry().intersects(okRect));
        QVERIFY(box.TextArea()->toPlainText() == text);
        box.close();
    }

private:
    // The longest run of words whose failure message the plain box still
    // shows on the screen the tests run on.
    static QString LargestPlainParagraph() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QString word = QStringLiteral("palabra");
        const auto paragraph = [&](int words) {
            return QStringList(words, word).join(QLatin1Char(' '));
        };
        // Doubling finds a count that fails, then halving closes the gap. With a limit of 100
        // words, fails goes 1, 2, 4 up to 128 and fits ends at 64; the middles 96, 112, 104, 100,
        // 102 and 101 then leave fits at 100. A single word is assumed to fit: if it did not, the
        // result would still be 1.
        int fits = 1;
        int fails = 1;
        while (
            velmora::shell::FitsPlainFailureBox(paragraph(fails) + ".", QApplication::font(), area))
            fits = fails, fails *= 2;
        // From here on, fits words are known to fit and fails words are known not to; the loop
        // ends when they are neighbours.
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
};

int main(int argc, char** argv) {
    // The tests read the title through TApplication::instance(), so a plain QApplication, as
    // QTEST_MAIN makes, would not do. It is declared before the test object, so it is there before
    // any widget and is destroyed after the test.
    TApplication application(argc, argv);
    FailureBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_failure_box.moc"
