// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The numeric keypad's decimal key types the separator the fields are read
// with, whichever character the keyboard layout gives it; the main
// keyboard's "." and "," stay what they are.
#include "shell/keypad_separator.h"
#include "support/separator_scope.h"

#include <QLineEdit>
#include <QTest>

namespace {

struct Key {
    Qt::Key key;
    const char* text;
    Qt::KeyboardModifiers modifiers;
};

void Type(QLineEdit& field, const Key& key) {
    QTest::sendKeyEvent(QTest::Press, &field, key.key, QString::fromLatin1(key.text),
                        key.modifiers);
    QTest::sendKeyEvent(QTest::Release, &field, key.key, QString::fromLatin1(key.text),
                        key.modifiers);
}

} // namespace

Q_DECLARE_METATYPE(Key)

class KeypadSeparatorTest : public QObject {
    Q_OBJECT

private slots:
    void keyBetweenDigits_data() {
        QTest::addColumn<char>("separator");
        QTest::addColumn<Key>("key");
        QTest::addColumn<QString>("typed");
        const Key keypadDecimal{Qt::Key_Period, ".", Qt::KeypadModifier};
        const Key keypadSeparator{Qt::Key_Comma, ",", Qt::KeypadModifier};
        // xdotool and some layouts reach the keypad key's second level with Shift.
        const Key shiftedKeypadDecimal{Qt::Key_Period, ".", Qt::KeypadModifier | Qt::ShiftModifier};
        const Key mainPeriod{Qt::Key_Period, ".", Qt::NoModifier};
        const Key mainComma{Qt::Key_Comma, ",", Qt::NoModifier};
        QTest::newRow("',' fields, keypad '.'") << ',' << keypadDecimal << "3,5";
        QTest::newRow("',' fields, keypad ','") << ',' << keypadSeparator << "3,5";
        QTest::newRow("',' fields, keypad '.' with Shift") << ',' << shiftedKeypadDecimal << "3,5";
        QTest::newRow("'.' fields, keypad ','") << '.' << keypadSeparator << "3.5";
        QTest::newRow("'.' fields, keypad '.'") << '.' << keypadDecimal << "3.5";
        QTest::newRow("',' fields, main '.'") << ',' << mainPeriod << "3.5";
        QTest::newRow("'.' fields, main ','") << '.' << mainComma << "3,5";
    }

    void keyBetweenDigits() {
        QFETCH(char, separator);
        QFETCH(Key, key);
        QFETCH(QString, typed);
        const SeparatorScope scope(separator);
        QLineEdit field;
        velmora::shell::TypeSeparatorFromKeypad(field);
        QTest::keyClicks(&field, QStringLiteral("3"));
        Type(field, key);
        QTest::keyClicks(&field, QStringLiteral("5"));
        QCOMPARE(field.text(), typed);
    }

    // The separator is typed as any character is: over the selection, and
    // taken back by one undo.
    void separatorReplacesSelectionAndUndoes() {
        const SeparatorScope scope(',');
        QLineEdit field(QStringLiteral("3x5"));
        velmora::shell::TypeSeparatorFromKeypad(field);
        field.setSelection(1, 1);
        Type(field, {Qt::Key_Period, ".", Qt::KeypadModifier});
        QCOMPARE(field.text(), QStringLiteral("3,5"));
        field.undo();
        QCOMPARE(field.text(), QStringLiteral("3x5"));
    }
};

QTEST_MAIN(KeypadSeparatorTest)
#include "tst_keypad_separator.moc"
