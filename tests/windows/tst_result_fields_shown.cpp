// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// What the result fields show on the screen: a result longer than its field
// is drawn from its first character (sign and leading digits), whatever
// happened after it was written; what the user types is drawn as a field
// always draws it, around the cursor. Run at several screen densities.
#include "shell/tapplication.h"
#include "solver/operations/operations.h"
#include "support/box_watcher.h"
#include "support/colour_schemes.h"
#include "support/program_windows.h"
#include "support/separator_scope.h"
#include "windows/Unit1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string_view>

using namespace velmora::windows;

using velmora::shell::TApplication;

namespace {

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QLineEdit* Field(const QString& name) {
    return Form1->findChild<QLineEdit*>(name);
}

// Inputs whose every result is longer than its field, some of them negative:
// an angle of -33 degrees makes the legs that depend on its sine or tangent
// negative.
QString InputFor(std::string_view quantity) {
    if (quantity == "H")
        return QStringLiteral("7");
    if (quantity == "A")
        return QStringLiteral("3");
    if (quantity == "O")
        return QStringLiteral("2");
    return QStringLiteral("-33");
}

// Runs an operation by clicking its button, with the inputs above; a box
// fails the test.
void RunWithLongResults(const velmora::Operation& operation) {
    for (const velmora::PanelField& input : operation.inputFields())
        Field(FromView(input.field))->setText(InputFor(input.quantity));
    BoxWatcher watcher(BoxWatcher::Closes::AnyModalWindow);
    QTest::mouseClick(Form1->findChild<QPushButton*>(FromView(operation.button)), Qt::LeftButton);
    if (!watcher.boxes().empty())
        QFAIL(qPrintable(QStringLiteral("unexpected box: ") + watcher.boxes().front().text));
}

// What the field draws now.
QImage Drawn(QLineEdit& field) {
    return field.grab().toImage();
}

// What the field draws with its cursor at `position`; the cursor goes back
// where it was.
QImage DrawnWithCursorAt(QLineEdit& field, qsizetype position) {
    const int kept = field.cursorPosition();
    field.setCursorPosition(int(position));
    QImage drawn = Drawn(field);
    field.setCursorPosition(kept);
    return drawn;
}

// The field draws its text as it does from the first character; and that
// differs from its last characters, so the text is longer than the field
// and the comparison means something.
void VerifyShownFromStart(QLineEdit& field) {
    const QString what = field.objectName() + QStringLiteral(" \"") + field.text() + u'"';
    const QImage drawn = Drawn(field);
    const QImage fromStart = DrawnWithCursorAt(field, 0);
    QVERIFY2(drawn == fromStart, qPrintable(what + QStringLiteral(" hides its first characters")));
    QVERIFY2(fromStart != DrawnWithCursorAt(field, field.text().size()),
             qPrintable(what + QStringLiteral(" fits its field: nothing to scroll")));
}

void VerifyEveryResultShownFromStart() {
    for (const velmora::Operation& operation : velmora::Operations()) {
        for (const velmora::PanelField& result : operation.resultFields()) {
            VerifyShownFromStart(*Field(FromView(result.field)));
            if (QTest::currentTestFailed())
                return;
        }
    }
}

} // namespace

class TestResultFieldsShown : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(ShowActiveMainWindow()); }

    void init() { Form1->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setFocus(); }

    void afterItsOperation_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("field");
        const auto operations = velmora::Operations();
        for (std::size_t i = 0; i < operations.size(); ++i) {
            for (const velmora::PanelField& result : operations[i].resultFields()) {
                const QString field = FromView(result.field);
                QTest::addRow("%s %s", operations[i].button.data(), qPrintable(field))
                    << int(i) << field;
            }
        }
    }

    // Every one of the sixteen result fields, right after its operation
    // wrote it, with "." and "," as the decimal separator.
    void afterItsOperation() {
        QFETCH(int, operation);
        QFETCH(QString, field);
        for (const char separator : {'.', ','}) {
            const SeparatorScope scope(separator);
            RunWithLongResults(velmora::Operations()[std::size_t(operation)]);
            QVERIFY(Field(field)->text().contains(QLatin1Char(separator)));
            VerifyShownFromStart(*Field(field));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // "Calcular: ANG y H" writes the angle, then fails on the hypotenuse
    // (its square overflows): the angle stays, shown from its start, once
    // the failure box is closed.
    void afterAFailureBox() {
        const SeparatorScope point('.');
        Field(QStringLiteral("Edit17"))->setText(QStringLiteral("1e20"));
        Field(QStringLiteral("Edit18"))->setText(QStringLiteral("3e19"));
        BoxWatcher watcher(BoxWatcher::Closes::AnyModalWindow);
        QTest::mouseClick(Form1->findChild<QPushButton*>(QStringLiteral("Button5")),
                          Qt::LeftButton);
        QCOMPARE(watcher.boxes().size(), std::size_t(1));
        QCOMPARE(watcher.boxes().front().text, QStringLiteral("Floating point overflow."));
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        QVERIFY(Field(QStringLiteral("Edit20"))->text().startsWith(QStringLiteral("73.30075")));
        VerifyShownFromStart(*Field(QStringLiteral("Edit20")));
    }

    // Every result, after the desktop changes to a dark scheme and back.
    void afterASchemeChange() {
        const SeparatorScope point('.');
        for (const velmora::Operation& operation : velmora::Operations())
            RunWithLongResults(operation);
        const QPalette light = QApplication::palette();
        QApplication::setPalette(DarkScheme());
        QCoreApplication::processEvents();
        VerifyEveryResultShownFromStart();
        QApplication::setPalette(light);
        QCoreApplication::processEvents();
        if (QTest::currentTestFailed())
            return;
        VerifyEveryResultShownFromStart();
    }

    // A number typed into a field is drawn around the cursor, which stays
    // after the last character typed, also once the focus has moved on.
    void typedTextKeepsTheCursor() {
        QLineEdit& field = *Field(QStringLiteral("Edit4"));
        field.clear();
        QTest::mouseClick(&field, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), &field);
        QTest::keyClicks(&field, "-12345678901234567890");
        Form1->findChild<QPushButton*>(QStringLiteral("Button1"))->setFocus();
        QCOMPARE(field.cursorPosition(), field.text().size());
        const QImage drawn = Drawn(field);
        QVERIFY(drawn == DrawnWithCursorAt(field, field.text().size()));
        QVERIFY(drawn != DrawnWithCursorAt(field, 0));
    }

    void cleanupTestCase() { TApplication::instance()->DestroyWindows(); }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestResultFieldsShown test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_result_fields_shown.moc"
