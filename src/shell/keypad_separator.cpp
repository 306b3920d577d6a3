// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The numeric keypad's decimal key, rewritten to type the fields' separator.
#include "shell/keypad_separator.h"

#include "solver/number_text/decimal_separator.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace velmora::shell {

namespace {

// X11 layouts give the key as KP_Decimal (".") or KP_Separator (","); Qt
// reports either with the keypad modifier.
bool IsKeypadDecimalKey(const QKeyEvent& key) {
    return (key.modifiers() & Qt::KeypadModifier) &&
           (key.key() == Qt::Key_Period || key.key() == Qt::Key_Comma) &&
           (key.text() == QLatin1String(".") || key.text() == QLatin1String(","));
}

class KeypadSeparatorFilter : public QObject {
public:
    explicit KeypadSeparatorFilter(QLineEdit& field) : QObject(&field), field_(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &field_ || event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const QString separator((QLatin1Char(velmora::DecimalSeparator())));
        if (!IsKeypadDecimalKey(key) || key.text() == separator) {
            return false;
        }
        // The field gets the key as the separator's, so that everything
        // else it does with a typed character (over a selection, into its
        // undo history, through the other filters) stays as it is.
        QKeyEvent asSeparator(
            QEvent::KeyPress, separator == QLatin1String(",") ? Qt::Key_Comma : Qt::Key_Period,
            key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(), key.nativeModifiers(),
            separator, key.isAutoRepeat(), static_cast<quint16>(key.count()));
        QCoreApplication::sendEvent(&field_, &asSeparator);
        return true;
    }

private:
    QLineEdit& field_;
};

} // namespace

void TypeSeparatorFromKeypad(QLineEdit& field) {
    field.installEventFilter(new KeypadSeparatorFilter(field));
}

} // namespace velmora::shell
