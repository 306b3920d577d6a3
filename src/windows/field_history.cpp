// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Long texts in the edit fields: no undo steps, and their memory given back.
#include "windows/field_history.h"

#include "shell/appearance/appearance.h"
#include "shell/memory_release.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleHints>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace velmora::windows {

namespace {

using velmora::shell::kLongText;

// One edit of a field's text: the characters from `from` up to `to` give
// way to `inserted`. A cut, or a deletion to the end of the line, first
// puts what it removes on the clipboard.
struct Replacement {
    qsizetype from = 0;
    qsizetype to = 0;
    QString inserted;
    bool copiesRemoved = false;

    bool IsLong() const { return to - from > kLongText || inserted.size() > kLongText; }
};

// An edit that replaces the selection, or inserts at the cursor when
// nothing is selected.
Replacement ReplacingSelection(const QLineEdit& field, const QString& inserted = {}) {
    if (!field.hasSelectedText()) {
        return {field.cursorPosition(), field.cursorPosition(), inserted};
    }
    return {field.selectionStart(), field.selectionEnd(), inserted};
}

std::optional<Replacement> RemovingSelection(const QLineEdit& field) {
    if (!field.hasSelectedText()) {
        return std::nullopt;
    }
    return ReplacingSelection(field);
}

std::optional<Replacement> Cutting(const QLineEdit& field) {
    std::optional<Replacement> edit = RemovingSelection(field);
    if (edit) {
        edit->copiesRemoved = true;
    }
    return edit;
}

// Whether a key without a binding of its own types its text, as the field
// decides it: a printable character, not a Control chord.
bool TypesText(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    return !key.text().isEmpty() && key.text().front().isPrint() &&
           modifiers != Qt::ControlModifier &&
           modifiers != (Qt::ControlModifier | Qt::ShiftModifier);
}

// The edit a key makes, in the order in which the field tries its bindings;
// none for keys that leave the text alone or edit single characters.
std::optional<Replacement> KeyEdit(QLineEdit& field, const QKeyEvent& key) {
    if (key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
        key.matches(QKeySequence::SelectAll) || key.matches(QKeySequence::Copy)) {
        return std::nullopt;
    }
    if (key.matches(QKeySequence::Paste)) {
        // Control+Shift+Insert pastes the selection, as the X11 bindings have it.
        const bool selection = key.key() == Qt::Key_Insert &&
                               key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        return ReplacingSelection(field,
                                  QGuiApplication::clipboard()->text(
                                      selection ? QClipboard::Selection : QClipboard::Clipboard));
    }
    if (key.matches(QKeySequence::Cut)) {
        return Cutting(field);
    }
    if (key.matches(QKeySequence::DeleteEndOfLine)) {
        return Replacement{field.cursorPosition(), field.text().size(), {}, true};
    }
    if (key.matches(QKeySequence::Delete)) {
        return RemovingSelection(field);
    }
    if (key.matches(QKeySequence::DeleteEndOfWord) ||
        key.matches(QKeySequence::DeleteStartOfWord)) {
        // The field selects the word and deletes the selection; selecting it
        // here shows how long it is, and a short one the field then deletes
        // just as it would have.
        if (!field.hasSelectedText()) {
            if (key.matches(QKeySequence::DeleteEndOfWord)) {
                field.cursorWordForward(true);
            } else {
                field.cursorWordBackward(true);
            }
        }
        return RemovingSelection(field);
    }
    if (key.matches(QKeySequence::DeleteCompleteLine)) {
        return Replacement{0, field.text().size(), {}, true};
    }
    if (key.key() == Qt::Key_Backspace && !(key.modifiers() & Qt::ControlModifier)) {
        return RemovingSelection(field);
    }
    if (TypesText(key) && field.hasSelectedText()) {
        return ReplacingSelection(field, key.text());
    }
    return std::nullopt;
}

// On X11 the middle button pastes the selection at the cursor, which its
// press has put where it was clicked.
std::optional<Replacement> MiddleButtonEdit(const QLineEdit& field, const QMouseEvent& release) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (release.button() != Qt::MiddleButton || !clipboard->supportsSelection()) {
        return std::nullopt;
    }
    const qsizetype cursor = field.cursorPosition();
    return Replacement{cursor, cursor, clipboard->text(QClipboard::Selection)};
}

// Makes the edit by setting the whole text, which records no undo steps.
void Apply(QLineEdit& field, const Replacement& edit) {
    QString text = field.text();
    if (edit.copiesRemoved && edit.to > edit.from) {
        QGuiApplication::clipboard()->setText(text.mid(edit.from, edit.to - edit.from));
    }
    text.replace(edit.from, edit.to - edit.from, edit.inserted);
    field.setText(text);
    field.setCursorPosition(static_cast<int>(edit.from + edit.inserted.size()));
    field.setModified(true);
}

// Makes a long edit by setting the whole text; leaves a short one to the field.
bool TakeOver(QLineEdit& field, const std::optional<Replacement>& edit) {
    if (!edit || !edit->IsLong()) {
        return false;
    }
    Apply(field, *edit);
    return true;
}

// Adds an entry to a field's context menu: Qt's own caption for it, with
// the shortcut when the desktop shows shortcuts in context menus, the
// desktop's icon for it if there is one, and the name Qt gives the entry.
void AddEntry(QMenu& menu, const char* caption, std::optional<QKeySequence::StandardKey> key,
              const char* name, bool enabled, const std::function<void()>& edit) {
    QString text = QLineEdit::tr(caption);
    if (key && QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
        text += u'\t' + QKeySequence(*key).toString(QKeySequence::NativeText);
    }
    QAction* action = menu.addAction(text, edit);
    action->setObjectName(QLatin1StringView(name));
    action->setEnabled(enabled);
    const QString iconName = QString::fromLatin1(name).replace(
        QLatin1StringView("select-all"), QLatin1StringView("edit-select-all"));
    if (QIcon::hasThemeIcon(iconName)) {
        action->setIcon(QIcon::fromTheme(iconName));
    }
}

// The field's context menu, with the entries of QLineEdit's own. It is made
// here rather than taken from QLineEdit, so that its Cut, Paste and Delete
// are this file's and make long edits by setting the whole text too, with
// no need to recognise Qt's entries by captions or names that Qt may word
// differently from one version to the next (a translation may word them
// all alike). QLineEdit adds an "Insert Unicode control character" submenu
// only where the platform asks for right-to-left extensions
// (QStyleHints::useRtlExtensions), which Qt's X11 and offscreen platforms do
// not, on Qt 6.4 and 6.8, with the desktops' platform themes or without; so
// the field's own menu has nothing more than this one. The tests compare the
// two.
void ShowContextMenu(QLineEdit& field, const QContextMenuEvent& event) {
    auto* menu = new QMenu(&field);
    // A menu of the desktop's, like the fields' own would be.
    velmora::appearance::DrawInDesktopStyle(*menu);
    const bool selected = field.hasSelectedText();
    const bool normal = field.echoMode() == QLineEdit::Normal;
    const auto editOr = [&field](auto edit, void (QLineEdit::*fieldsOwn)()) {
        return [&field, edit, fieldsOwn] {
            if (!TakeOver(field, edit(field))) {
                (field.*fieldsOwn)();
            }
        };
    };
    AddEntry(*menu, "&Undo", QKeySequence::Undo, "edit-undo", field.isUndoAvailable(),
             [&field] { field.undo(); });
    AddEntry(*menu, "&Redo", QKeySequence::Redo, "edit-redo", field.isRedoAvailable(),
             [&field] { field.redo(); });
    menu->addSeparator();
    AddEntry(*menu, "Cu&t", QKeySequence::Cut, "edit-cut", selected && normal,
             editOr(Cutting, &QLineEdit::cut));
    AddEntry(*menu, "&Copy", QKeySequence::Copy, "edit-copy", selected && normal,
             [&field] { field.copy(); });
    AddEntry(*menu, "&Paste", QKeySequence::Paste, "edit-paste",
             !QGuiApplication::clipboard()->text().isEmpty(),
             editOr(
                 [](const QLineEdit& target) {
                     return std::optional(
                         ReplacingSelection(target, QGuiApplication::clipboard()->text()));
                 },
                 &QLineEdit::paste));
    AddEntry(*menu, "Delete", std::nullopt, "edit-delete", selected,
             editOr(RemovingSelection, &QLineEdit::del));
    menu->addSeparator();
    AddEntry(*menu, "Select All", QKeySequence::SelectAll, "select-all",
             !field.text().isEmpty() && field.selectedText() != field.text(),
             [&field] { field.selectAll(); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event.globalPos());
}

// Watches one field for the edits that would record one undo step a
// character.
class LongEditFilter : public QObject {
public:
    explicit LongEditFilter(QLineEdit& field) : QObject(&field), field_(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The field is asked nothing about events it does not edit on: a
        // field being destroyed still sends some (it hides first), when it
        // is no longer a QLineEdit.
        const QEvent::Type type = event->type();
        if (watched != &field_ ||
            (type != QEvent::KeyPress && type != QEvent::MouseButtonRelease &&
             type != QEvent::ContextMenu) ||
            field_.isReadOnly()) {
            return false;
        }
        switch (type) {
        case QEvent::KeyPress:
            return TakeOver(field_, KeyEdit(field_, static_cast<const QKeyEvent&>(*event)));
        case QEvent::MouseButtonRelease:
            return TakeOver(field_,
                            MiddleButtonEdit(field_, static_cast<const QMouseEvent&>(*event)));
        case QEvent::ContextMenu:
            ShowContextMenu(field_, static_cast<const QContextMenuEvent&>(*event));
            return true;
        default:
            return false;
        }
    }

private:
    QLineEdit& field_;
};

// After every change of the text: any other edit to or from a long text,
// such as a drop, is the field's own, and its history is cleared after it;
// a text that got shorter has its memory given back.
void AfterEachChange(QLineEdit& field) {
    QObject::connect(&field, &QLineEdit::textChanged, &field,
                     [&field, previousLength = field.text().size()](const QString& text) mutable {
                         const qsizetype previous = std::exchange(previousLength, text.size());
                         if (std::max(previous, text.size()) > kLongText &&
                             field.isUndoAvailable()) {
                             // Setting the same text clears the history without a change of
                             // text, so no second textChanged; only the cursor is put back.
                             const int cursor = field.cursorPosition();
                             field.setText(text);
                             field.setCursorPosition(cursor);
                         }
                         if (text.size() < previous) {
                             velmora::shell::ReleaseFreedMemoryAfter(previous);
                         }
                     });
}

} // namespace

void ForgetLongTexts(QLineEdit& field) {
    field.installEventFilter(new LongEditFilter(field));
    AfterEachChange(field);
}

} // namespace velmora::windows
