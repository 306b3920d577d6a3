// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Long edits in a field: each leaves the text, cursor and clipboard that a
// plain QLineEdit leaves, without the undo storage a plain one keeps.
#include "windows/field_history.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace velmora::windows;

namespace {

// Long enough that one undo step a character takes megabytes.
const QString kLong(100000, QLatin1Char('7'));

// An edit made as a user makes it; false when this platform binds no key
// to it.
using Edit = std::function<bool(QLineEdit&)>;

Edit Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [=](QLineEdit& field) {
        QTest::keyClick(&field, key, modifiers);
        return true;
    };
}

Edit Standard(QKeySequence::StandardKey standard) {
    return [=](QLineEdit& field) {
        const QList<QKeySequence> bindings = QKeySequence::keyBindings(standard);
        if (bindings.isEmpty())
            return false;
        const QKeyCombination combination = bindings.front()[0];
        QTest::keyClick(&field, combination.key(), combination.keyboardModifiers());
        return true;
    };
}

Edit Type(const QString& text) {
    return [=](QLineEdit& field) {
        QTest::keyClicks(&field, text);
        return true;
    };
}

// Asks the field for its context menu from the keyboard; the menu it opens
// is its child. Null when it opened none.
QMenu* RequestContextMenu(QLineEdit& field) {
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(4, 4),
                              field.mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(&field, &request);
    return field.findChild<QMenu*>();
}

// Chooses the entry named `name` ("edit-cut" ...) of the field's context
// menu. A plain field's menu is QLineEdit's own, whose entries have no names
// on some Qt versions; there the entry is the one whose caption begins with
// QLineEdit's `caption`.
Edit FromContextMenu(const char* name, const char* caption) {
    return [=](QLineEdit& field) {
        QMenu* menu = RequestContextMenu(field);
        if (menu == nullptr)
            return false;
        const QList<QAction*> actions = menu->actions();
        const bool named = std::any_of(actions.begin(), actions.end(), [](QAction* action) {
            return !action->objectName().isEmpty();
        });
        const auto chosen = std::find_if(actions.begin(), actions.end(), [&](QAction* action) {
            return named ? action->objectName() == QLatin1StringView(name)
                         : action->text().startsWith(QLineEdit::tr(caption));
        });
        const bool found = chosen != actions.end();
        if (found)
            (*chosen)->trigger();
        delete menu;
        return found;
    };
}

// A translation of the field's menu that words every entry alike: the
// captions say nothing about what an entry does.
class AlikeCaptions : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char*, const char*, int) const override {
        return qstrcmp(context, "QLineEdit") == 0 ? QStringLiteral("Editar") : QString();
    }
};

// Pastes `text` from the selection with the middle button, where X11 has one.
Edit MiddleButtonPaste(const QString& text) {
    return [=](QLineEdit& field) {
        if (!QApplication::clipboard()->supportsSelection())
            return false;
        QApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(&field, Qt::MiddleButton, Qt::NoModifier, QPoint(2, field.height() / 2));
        return true;
    };
}

// The bytes the heap holds in use, mapped chunks included.
qint64 HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<qint64>(info.uordblks + info.hblkhd);
}

constexpr bool kSanitizedHeap =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

struct Outcome {
    QString text;
    int cursor = 0;
    QString clipboard;
    bool bound = true;
    bool undoAvailable = false;
    qint64 retainedBytes = 0; // still in use once the field is emptied again
};

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestFieldHistory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        kept_ = new QLineEdit(&window_);
        kept_->setMaxLength(std::numeric_limits<int>::max());
        ForgetLongTexts(*kept_);
        window_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window_));
    }

    void longEditsMatchAPlainFieldAndKeepNoStorage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength"); // 0: only the cursor, at the start
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<Edit>("edit");

        const int all = static_cast<int>(kLong.size());
        const QString number = QStringLiteral("1.5");
        const QString word = QStringLiteral("1 ") + kLong; // one long word after a space

        QTest::newRow("backspace over a selection")
            << kLong << 0 << all << "" << Key(Qt::Key_Backspace);
        QTest::newRow("delete over a selection")
            << kLong << 2 << all - 4 << "" << Key(Qt::Key_Delete);
        QTest::newRow("typing over a selection") << kLong << 1 << all - 1 << "" << Type("5");
        QTest::newRow("paste at the cursor")
            << number << 1 << 0 << kLong << Standard(QKeySequence::Paste);
        QTest::newRow("paste over a long selection")
            << kLong << 0 << all << "4" << Standard(QKeySequence::Paste);
        QTest::newRow("shift+insert paste")
            << number << 3 << 0 << kLong << Key(Qt::Key_Insert, Qt::ShiftModifier);
        QTest::newRow("cut") << kLong << 0 << all << "" << Standard(QKeySequence::Cut);
        QTest::newRow("shift+delete cut")
            << kLong << 3 << all - 3 << "" << Key(Qt::Key_Delete, Qt::ShiftModifier);
        QTest::newRow("delete to the end of the line")
            << kLong << 5 << 0 << "" << Standard(QKeySequence::DeleteEndOfLine);
        QTest::newRow("delete the whole line")
            << kLong << 5 << 0 << "" << Standard(QKeySequence::DeleteCompleteLine);
        QTest::newRow("delete a long word backwards")
            << word << all + 2 << 0 << "" << Standard(QKeySequence::DeleteStartOfWord);
        QTest::newRow("delete a long word forwards")
            << word << 2 << 0 << "" << Standard(QKeySequence::DeleteEndOfWord);
        QTest::newRow("middle button paste") << number << 2 << 0 << "" << MiddleButtonPaste(kLong);
        QTest::newRow("menu: paste")
            << number << 0 << 0 << kLong << FromContextMenu("edit-paste", "&Paste");
        QTest::newRow("menu: cut")
            << kLong << 0 << all << "" << FromContextMenu("edit-cut", "Cu&t");
        QTest::newRow("menu: delete")
            << kLong << 0 << all << "" << FromContextMenu("edit-delete", "Delete");
    }
    void longEditsMatchAPlainFieldAndKeepNoStorage() {
        QFETCH(QString, text);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, clipboard);
        QFETCH(Edit, edit);

        // A new field for each run: a field keeps its undo storage for life.
        const auto run = [&](bool keepHistoryShort) {
            QLineEdit field;
            field.setMaxLength(std::numeric_limits<int>::max());
            if (keepHistoryShort)
                ForgetLongTexts(field);
            field.show();
            QApplication::clipboard()->setText(clipboard);
            const qint64 before = HeapInUse();
            field.setText(text);
            if (selectionLength > 0)
                field.setSelection(selectionStart, selectionLength);
            else
                field.setCursorPosition(selectionStart);
            Outcome outcome;
            outcome.bound = edit(field);
            outcome.text = field.text();
            outcome.cursor = field.cursorPosition();
            outcome.clipboard = QApplication::clipboard()->text();
            outcome.undoAvailable = field.isUndoAvailable();
            field.setText(QString());
            QApplication::clipboard()->setText(clipboard);
            outcome.retainedBytes = HeapInUse() - before;
            return outcome;
        };
        const Outcome plain = run(false);
        if (!plain.bound)
            QSKIP("No key or menu entry makes this edit on this platform");
        const Outcome kept = run(true);

        QVERIFY(plain.text != text || plain.clipboard != clipboard); // the edit did something
        QCOMPARE(kept.text, plain.text);
        QCOMPARE(kept.cursor, plain.cursor);
        QCOMPARE(kept.clipboard, plain.clipboard);
        QVERIFY(!kept.undoAvailable);
        QVERIFY(!kept.undoAvailable);

        if (kSanitizedHeap)
            QSKIP("The sanitizer's heap is not glibc's; the edits above were checked");
        // Undo steps take about 20 bytes a character, which a plain field
        // keeps; a copy or two of the text, 2 bytes a character each, may
        // stay in Qt's caches for a while.
        const qint64 characters = kLong.size();
        QVERIFY2(plain.retainedBytes > 16 * characters,
                 qPrintable(QString::number(plain.retainedBytes)));
        QVERIFY2(kept.retainedBytes < 8 * characters,
                 qPrintable(QString::number(kept.retainedBytes)));
    }

    // The menu's Cut, Paste and Delete make long edits without undo steps
    // however a translation words them, even all alike.
    void menuEntriesWhateverTheirCaptions_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("text"); // all selected
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<QString>("expectedClipboard");
        QTest::newRow("cut") << "edit-cut" << kLong << ""
                             << "" << kLong;
        QTest::newRow("paste") << "edit-paste"
                               << "1.5" << kLong << kLong << kLong;
        QTest::newRow("delete") << "edit-delete" << kLong << ""
                                << ""
                                << "";
    }
    void menuEntriesWhateverTheirCaptions() {
        QFETCH(QString, entry);
        QFETCH(QString, text);
        QFETCH(QString, clipboard);
        QFETCH(QString, expectedText);
        QFETCH(QString, expectedClipboard);
        AlikeCaptions translation;
        QCoreApplication::installTranslator(&translation);
        const auto removeTranslation =
            qScopeGuard([&] { QCoreApplication::removeTranslator(&translation); });

        QLineEdit field;
        field.setMaxLength(std::numeric_limits<int>::max());
        ForgetLongTexts(field);
        field.show();
        QApplication::clipboard()->setText(clipboard);
        const qint64 before = HeapInUse();
        field.setText(text);
        field.selectAll();
        QMenu* menu = RequestContextMenu(field);
        QVERIFY(menu != nullptr);
        QAction* action = menu->findChild<QAction*>(entry);
        QVERIFY(action != nullptr);
        QCOMPARE(action->text().section(u'\t', 0, 0), QStringLiteral("Editar"));
        action->trigger();
        delete menu;

        QCOMPARE(field.text(), expectedText);
        QCOMPARE(QApplication::clipboard()->text(), expectedClipboard);
        QVERIFY(!field.isUndoAvailable());
        field.setText(QString());
        QApplication::clipboard()->setText(clipboard);
        if (kSanitizedHeap)
            return;
        const qint64 retained = HeapInUse() - before;
        QVERIFY2(retained < 8 * kLong.size(), qPrintable(QString::number(retained)));
    }

    // The menu has the entries of QLineEdit's own menu, in its order, worded
    // and enabled alike, submenus included, whatever the field's state.
    void menuHasTheEntriesOfAPlainFieldsMenu_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("typed");          // typed in, so that it can be undone
        QTest::addColumn<int>("selectionLength"); // from the start
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("empty") << "" << false << 0 << "";
        QTest::newRow("typed, clipboard full") << "1.5" << true << 0 << "7";
        QTest::newRow("part selected") << "1.5" << false << 2 << "7";
        QTest::newRow("typed, all selected") << "1.5" << true << 3 << "";
    }
    void menuHasTheEntriesOfAPlainFieldsMenu() {
        QFETCH(QString, text);
        QFETCH(bool, typed);
        QFETCH(int, selectionLength);
        QFETCH(QString, clipboard);
        QApplication::clipboard()->setText(clipboard);
        const auto prepare = [&](QLineEdit& field) {
            if (typed)
                QTest::keyClicks(&field, text);
            else
                field.setText(text);
            if (selectionLength > 0)
                field.setSelection(0, selectionLength);
        };
        const auto entries = [](const QMenu& menu) {
            QStringList described;
            for (const QAction* action : menu.actions())
                described << QStringLiteral("%1 enabled=%2 separator=%3 submenu=%4")
                                 .arg(action->text())
                                 .arg(action->isEnabled())
                                 .arg(action->isSeparator())
                                 .arg(action->menu() != nullptr);
            return described;
        };

        QLineEdit plain;
        prepare(plain);
        const std::unique_ptr<QMenu> plainMenu(plain.createStandardContextMenu());

        QLineEdit field;
        ForgetLongTexts(field);
        field.show();
        prepare(field);
        const std::unique_ptr<QMenu> menu(RequestContextMenu(field));
        QVERIFY(menu != nullptr);

        QCOMPARE(entries(*menu), entries(*plainMenu));
    }

    // Short edits stay the field's own, undo steps and all.
    void shortEditsKeepTheirUndoSteps() {
        kept_->setText(QStringLiteral("12"));
        kept_->selectAll();
        QTest::keyClick(kept_, Qt::Key_Backspace);
        QTest::keyClicks(kept_, QStringLiteral("3,5"));
        QCOMPARE(kept_->text(), QStringLiteral("3,5"));
        QVERIFY(kept_->isUndoAvailable());
        QTest::keySequence(kept_, QKeySequence::Undo);
        QVERIFY(kept_->text() != QStringLiteral("3,5"));
    }

    // A long text set by the program keeps no history either way, and a
    // short edit after it gets undo steps again.
    void historyAfterALongText() {
        kept_->setText(kLong);
        kept_->setCursorPosition(1);
        QTest::keyClick(kept_, Qt::Key_Delete);
        QCOMPARE(kept_->text().size(), kLong.size() - 1);
        QVERIFY(!kept_->isUndoAvailable());
        kept_->setText(QString());
        QTest::keyClicks(kept_, QStringLiteral("4"));
        QVERIFY(kept_->isUndoAvailable());
    }

private:
    QWidget window_;
    QLineEdit* kept_ = nullptr;
};

QTEST_MAIN(TestFieldHistory)
#include "tst_field_history.moc"
