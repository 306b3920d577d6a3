// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The main window at work: its buttons run their operations on its fields,
// failures show one box and keep what was written, fields select their text
// on keyboard focus, and a locale change reloads the decimal separator.
#include "shell/tapplication.h"
#include "solver/number_text/decimal_separator.h"
#include "solver/operations/fields.h"
#include "support/box_watcher.h"
#include "support/program_windows.h"
#include "support/separator_scope.h"
#include "windows/Unit1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace velmora::windows;

using velmora::shell::TApplication;

namespace {

using FieldTexts = std::vector<std::pair<QString, QString>>;

// Gives null for a name that the window lacks, and the callers use the result unchecked, so the
// names in the data rows must match the layout's exactly.
QLineEdit* Field(const QString& name) {
    return Form1->findChild<QLineEdit*>(name);
}

QPushButton* Button(const QString& name) {
    return Form1->findChild<QPushButton*>(name);
}

// Fields that are not listed keep what earlier slots left in them, since the whole test shares one
// window.
void SetFields(const FieldTexts& texts) {
    for (const auto& [name, text] : texts)
        Field(name)->setText(text);
}

// The texts that the window starts with.
const FieldTexts kStartTexts{{"Edit1", "5"},  {"Edit2", "4"},  {"Edit3", "3"}, {"Edit4", ""},
                             {"Edit17", "3"}, {"Edit18", "4"}, {"Edit19", ""}, {"Edit20", ""}};

} // namespace

// Lets the pairs travel through addColumn and QFETCH, which store values by metatype. The macro
// has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(FieldTexts)

class TestForm1Behaviour : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(ShowActiveMainWindow()); }

    // Has to stay the first test after initTestCase: Qt Test runs the slots in the order of
    // declaration, and the later ones move the focus.
    void startsWithFocusInFirstField() { QCOMPARE(QApplication::focusWidget(), Field("Edit1")); }

    // The results column names both the texts to expect and the fields that are overwritten before
    // the click. A field may stand in both lists, as Edit4 does with the start texts.
    void buttonsWriteResults_data() {
        QTest::addColumn<char>("separator");
        QTest::addColumn<FieldTexts>("inputs");
        QTest::addColumn<QString>("button");
        QTest::addColumn<FieldTexts>("results");

        // The angle of the 3-4-5 triangle in degrees, atan(3 / 4) = 36.8698976458440 to 15
        // significant digits, shown without the final zero.
        QTest::newRow("Calcular: ANG, start texts, '.'")
            << '.' << kStartTexts << "Button1" << FieldTexts{{"Edit4", "36.869897645844"}};
        QTest::newRow("Calcular: ANG, start texts, ','")
            << ',' << kStartTexts << "Button1" << FieldTexts{{"Edit4", "36,869897645844"}};
        QTest::newRow("Calcular: ANG y H, start texts")
            << '.' << kStartTexts << "Button5"
            << FieldTexts{{"Edit20", "36.869897645844"}, {"Edit19", "5"}};
        // 5 is the square root of 3 * 3 + 4 * 4; the 0 in Edit14 does not change it.
        QTest::newRow("Calcular H")
            << '.' << FieldTexts{{"Edit13", "3"}, {"Edit14", "0"}, {"Edit15", "4"}} << "Button4"
            << FieldTexts{{"Edit16", "5"}};
        // 3 / sin 30° = 6 and 3 / tan 30° = 5.19615242270663, again 15 significant digits.
        QTest::newRow("Calcular: H y A")
            << '.' << FieldTexts{{"Edit33", "3"}, {"Edit34", "30"}} << "Button9"
            << FieldTexts{{"Edit35", "6"}, {"Edit36", "5.19615242270663"}};
        // 5 * cos 30° = 4.33012701892219 and 5 * sin 30° = 2.5, both written with the comma.
        QTest::newRow("Calcular: A y O, ','")
            << ',' << FieldTexts{{"Edit37", "5"}, {"Edit38", "30"}} << "Button10"
            << FieldTexts{{"Edit39", "4,33012701892219"}, {"Edit40", "2,5"}};
        // Spaces around a number and a needless decimal are accepted: "5,0" and " 4 " count as 5
        // and 4, which leaves 3 for the other side. The input check at the end of the test also
        // requires that both stay as typed.
        QTest::newRow("Calcular: ANG y O, typed with ','")
            << ',' << FieldTexts{{"Edit21", "5,0"}, {"Edit22", " 4 "}} << "Button6"
            << FieldTexts{{"Edit23", "36,869897645844"}, {"Edit24", "3"}};
    }

    void buttonsWriteResults() {
        QFETCH(char, separator);
        QFETCH(FieldTexts, inputs);
        QFETCH(QString, button);
        QFETCH(FieldTexts, results);
        const SeparatorScope scope(separator);
        SetFields(inputs);
        // A result left by an earlier row must not pass for a new one. This follows SetFields
        // because the start texts set Edit4 as well.
        for (const auto& [name, text] : results)
            Field(name)->setText(QStringLiteral("previous"));

        // Created before the click because a modal box would hold the click up until something
        // closes it.
        BoxWatcher watcher(BoxWatcher::Closes::AnyModalWindow);
        QTest::mouseClick(Button(button), Qt::LeftButton);
        if (!watcher.boxes().empty())
            QFAIL(qPrintable("unexpected box: " + watcher.boxes().front().text));
        for (const auto& [name, text] : results)
            QCOMPARE(Field(name)->text(), text);
        // Inputs are read, never written.
        for (const auto& [name, text] : inputs) {
            // Named again for the lambda: clang 14 cannot capture a structured binding.
            const bool isResult =
                std::any_of(results.begin(), results.end(),
                            [&input = name](const auto& result) { return result.first == input; });
            // Edit4 is an empty input among the start texts and also receives the result, so
            // comparing it with its input text would fail.
            if (!isResult)
                QCOMPARE(Field(name)->text(), text);
        }
    }

    void failureShowsOneBox_data() {
        QTest::addColumn<FieldTexts>("inputs");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::addColumn<FieldTexts>("afterwards");

        QTest::newRow("no number")
            << FieldTexts{{"Edit1", "abc"}, {"Edit2", "4"}, {"Edit3", "3"}, {"Edit4", "previous"}}
            << "Button1"
            << "'abc' is not a valid floating point value." << FieldTexts{{"Edit4", "previous"}};
        QTest::newRow("empty Ang that the formula ignores")
            << FieldTexts{{"Edit5", "5"}, {"Edit6", ""}, {"Edit7", "3"}, {"Edit8", "previous"}}
            << "Button2"
            << "'' is not a valid floating point value." << FieldTexts{{"Edit8", "previous"}};
        // Equal sides give atan(1) = 45 degrees, which reaches Edit20 before the overflow. Results
        // written before a failure stay, and Edit19 keeps its old text.
        QTest::newRow("overflow after the first result")
            << FieldTexts{{"Edit17", "1e20"},
                          {"Edit18", "1e20"},
                          {"Edit19", "previous"},
                          {"Edit20", "previous"}}
            << "Button5"
            << "Floating point overflow." << FieldTexts{{"Edit20", "45"}, {"Edit19", "previous"}};
        // The sine of 0 is 0, so the division that gives 6 for 30 degrees fails here, and neither
        // result is written.
        QTest::newRow("division by zero")
            << FieldTexts{{"Edit33", "3"},
                          {"Edit34", "0"},
                          {"Edit35", "previous"},
                          {"Edit36", "previous"}}
            << "Button9"
            << "Floating point division by zero."
            << FieldTexts{{"Edit35", "previous"}, {"Edit36", "previous"}};
    }

    void failureShowsOneBox() {
        QFETCH(FieldTexts, inputs);
        QFETCH(QString, button);
        QFETCH(QString, message);
        QFETCH(FieldTexts, afterwards);
        const SeparatorScope point('.');
        SetFields(inputs);

        BoxWatcher watcher(BoxWatcher::Closes::AnyModalWindow);
        QTest::mouseClick(Button(button), Qt::LeftButton);
        // The count is checked first because a failed comparison leaves the slot, so front() is
        // never called on an empty list.
        QCOMPARE(watcher.boxes().size(), std::size_t(1));
        const ShownBox& box = watcher.boxes().front();
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, TApplication::instance()->ApplicationTitle());
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        for (const auto& [name, text] : afterwards)
            QCOMPARE(Field(name)->text(), text);

        // The window takes input again, with the focus on the button.
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        QCOMPARE(QApplication::focusWidget(), Button(button));
        // A second click must work without a box. The "no number" row left "abc" in Edit1, so a
        // valid number goes in first; Edit2 and Edit3 still hold 4 and 3 from the rows before.
        BoxWatcher quiet(BoxWatcher::Closes::AnyModalWindow);
        Field("Edit1")->setText("5");
        QTest::mouseClick(Button("Button1"), Qt::LeftButton);
        QVERIFY(quiet.boxes().empty());
    }

    // Return and the keypad's Enter press the focused button, as Space does;
    // in a field they change nothing.
    void keysOnTheFocusedControl_data() {
        // Key and modifiers travel as plain int, which needs no metatype declaration, and are cast
        // back for keyClick.
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("edit4");
        const QString computed = QStringLiteral("36.869897645844");
        const QString untouched = QStringLiteral("previous");
        QTest::newRow("Space on Button1") << "Button1" << int(Qt::Key_Space) << 0 << computed;
        QTest::newRow("Return on Button1") << "Button1" << int(Qt::Key_Return) << 0 << computed;
        QTest::newRow("keypad Enter on Button1")
            << "Button1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << computed;
        QTest::newRow("Return in Edit1") << "Edit1" << int(Qt::Key_Return) << 0 << untouched;
        QTest::newRow("keypad Enter in Edit3")
            << "Edit3" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << untouched;
    }
    void keysOnTheFocusedControl() {
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, edit4);
        const SeparatorScope point('.');
        SetFields(kStartTexts);
        // Set after the start texts, which empty Edit4. The text then tells whether the button
        // ran: it becomes 36.869897645844 on a press and stays "previous" otherwise.
        Field("Edit4")->setText(QStringLiteral("previous"));
        QWidget* control = Form1->findChild<QWidget*>(focused);
        control->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), control);

        BoxWatcher watcher(BoxWatcher::Closes::AnyModalWindow);
        QTest::keyClick(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(watcher.boxes().empty());
        QCOMPARE(Field("Edit4")->text(), edit4);
        for (const auto& [name, text] : kStartTexts) {
            // Edit4 was compared above with the row's own expectation; the other fields must keep
            // their start texts whichever control had the focus.
            if (name != QLatin1String("Edit4"))
                QCOMPARE(Field(name)->text(), text);
        }
    }

    // Keyboard focus selects the whole text; a click places the cursor.
    void keyboardFocusSelectsAll() {
        SetFields(kStartTexts);
        QLineEdit* first = Field("Edit1");
        QLineEdit* second = Field("Edit2");
        first->setFocus(Qt::OtherFocusReason);
        // Starts without a selection, so that the one found in Edit1 after Shift+Tab below can
        // only come from the focus change.
        first->deselect();
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), second);
        QCOMPARE(second->selectedText(), QStringLiteral("4"));
        second->deselect();
        QTest::keyClick(second, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), first);
        QCOMPARE(first->selectedText(), QStringLiteral("5"));

        QLineEdit* third = Field("Edit3");
        // The click lands near the right edge, past the short text. It gives the field the focus
        // too, but must not select anything.
        QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(third->width() - 4, 10));
        QCOMPARE(QApplication::focusWidget(), third);
        QVERIFY(!third->hasSelectedText());

        // Typing over a selected field replaces its text.
        QTest::keyClick(third, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "12");
        // Button1 follows Edit3 in the tab order, so the digits above went to the button, which
        // kept the focus.
        QCOMPARE(Button("Button1")->hasFocus(), true);
        QTest::keyClick(Button("Button1"), Qt::Key_Tab);
        QTest::keyClicks(Field("Edit4"), "7");
        QCOMPARE(Field("Edit4")->text().right(1), QStringLiteral("7"));
    }

    // Short edits keep their undo steps; a long text pasted in or deleted
    // leaves none behind (each of its characters would be one), and the text
    // and the cursor stay where the edit left them.
    void longTextsLeaveNoUndoHistory() {
        QLineEdit* field = Field("Edit5");
        field->clear();
        // Typed rather than set, because setText clears the undo history of a QLineEdit and the
        // check below would have nothing to find.
        QTest::keyClicks(field, "12");
        QVERIFY(field->isUndoAvailable());

        const QString longText(5000, QLatin1Char('7'));
        field->insert(longText);
        QCOMPARE(field->text(), QStringLiteral("12") + longText);
        // The insertion started at position 2, after "12", so the cursor ends at 2 + 5000 = 5002.
        QCOMPARE(field->cursorPosition(), 2 + longText.size());
        QVERIFY(!field->isUndoAvailable());

        // Between "1" and "2", so Delete removes the "2" and leaves 5001 characters. The edit
        // itself is a single character, but the text around it is still long, so no undo step may
        // remain.
        field->setCursorPosition(1);
        QTest::keyClick(field, Qt::Key_Delete);
        QCOMPARE(field->text(), QStringLiteral("1") + longText);
        QCOMPARE(field->cursorPosition(), 1);
        QVERIFY(!field->isUndoAvailable());

        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QVERIFY(field->text().isEmpty());
        QVERIFY(!field->isUndoAvailable());
        // Once the field is empty again, a short edit has to be undoable: the history is dropped
        // for long texts, not switched off for good.
        QTest::keyClicks(field, "3");
        QVERIFY(field->isUndoAvailable());
    }

    // The operations reach the fields by name with UTF-8 strings: "ñ" comes out as the bytes C3
    // B1, and C2 B0 goes in as "°". A name that is no field throws std::out_of_range, in reading
    // and writing alike.
    void fieldsByName() {
        velmora::Fields& fields = Form1->fields();
        Field("Edit7")->setText(QStringLiteral("2,5 ñ"));
        QCOMPARE(fields.text("Edit7"), std::string("2,5 \xc3\xb1"));
        fields.setText("Edit8", "36\xc2\xb0");
        QCOMPARE(Field("Edit8")->text(), QStringLiteral("36°"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, fields.text("Edit41"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, fields.setText("Label1", "x"));
    }

    // A change of the regional settings, whether the platform reports it to
    // the application or to the window, reloads the decimal separator from
    // the environment's locale.
    void localeChangeReloadsSeparator() {
        // LC_ALL overrides the other locale variables, so it decides the result whatever the
        // machine's settings. It must be set before the event, whose handling reads the
        // environment.
        qputenv("LC_ALL", "es_ES.UTF-8");
        // Starting from the point makes the comma below proof of a reload. The second half starts
        // from that comma and expects the point, this time with the event sent to the window.
        const SeparatorScope point('.');
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(QApplication::instance(), &change);
        QCOMPARE(velmora::DecimalSeparator(), ',');

        qputenv("LC_ALL", "C.UTF-8");
        QApplication::sendEvent(Form1, &change);
        QCOMPARE(velmora::DecimalSeparator(), '.');
    }

    // The panels in system colours follow a change of the desktop's scheme;
    // the ones in fixed colours keep theirs.
    void panelsFollowDesktopScheme() {
        const QPalette original = QApplication::palette();
        QPalette scheme = original;
        scheme.setColor(QPalette::Midlight, QColor(10, 20, 30));
        scheme.setColor(QPalette::ToolTipBase, QColor(40, 50, 60));
        QApplication::setPalette(scheme);
        QCoreApplication::sendPostedEvents(); // the change reaches the windows as an event
        auto colourOf = [](const char* panel) {
            return Form1->findChild<QWidget*>(QString::fromLatin1(panel))
                ->palette()
                .color(QPalette::Window);
        };
        // The colours are read while the changed scheme is in force but compared only after the
        // original is back. A failed comparison leaves the slot at once and would otherwise pass
        // the changed palette on.
        const QColor ninth = colourOf("GroupBox9");
        const QColor tenth = colourOf("GroupBox10");
        const QColor first = colourOf("GroupBox1");
        QApplication::setPalette(original);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(ninth, QColor(10, 20, 30));
        QCOMPARE(tenth, QColor(40, 50, 60));
        QCOMPARE(first, QColor(0, 128, 0));
        // The panel has to follow the scheme back as well, not just take the first change.
        QCOMPARE(colourOf("GroupBox9"), original.color(QPalette::Midlight));
    }
};

// Written out because the window needs a TApplication, where QTEST_MAIN would create a plain
// QApplication. The application has to exist before the tests create widgets, and qExec's result
// becomes the exit status, 0 when nothing failed.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestForm1Behaviour test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form1_behaviour.moc"
