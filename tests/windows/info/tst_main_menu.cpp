// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The main window's menu bar: its items, and what they do: show the
// information windows modally (the same window each time, the main window's
// fields untouched) and end the program with "Salir", asking nothing.
#include "shell/tapplication.h"
#include "support/modal_showing.h"
#include "support/program_windows.h"
#include "windows/Unit1.h"
#include "windows/information_window.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <map>
#include <utility>

using namespace velmora::windows;

using velmora::shell::Form;
using velmora::shell::TApplication;

namespace {

using NamedTexts = QList<std::pair<QString, QString>>; // object name, text

NamedTexts Items(const QList<QAction*>& actions, bool menus) {
    NamedTexts items;
    for (const QAction* action : actions) {
        const QObject* named = menus ? static_cast<const QObject*>(action->menu()) : action;
        items.append({named != nullptr ? named->objectName() : QString(), action->text()});
    }
    return items;
}

std::map<QString, QString> FieldTexts(const QWidget& window) {
    std::map<QString, QString> texts;
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
        texts[edit->objectName()] = edit->text();
    return texts;
}

QAction* Item(const QString& name) {
    return Form1->findChild<QAction*>(name);
}

} // namespace

class TestMainMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        AddProgramWindows();
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }

    void cleanupTestCase() { TApplication::instance()->DestroyWindows(); }

    void items() {
        auto* bar = Form1->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
        QVERIFY(bar != nullptr);
        QCOMPARE(Form1->menuWidget(), bar);
        QCOMPARE(Items(bar->actions(), true),
                 (NamedTexts{{"Archivo1", "Archivo"}, {"Informacin1", "Información"}}));
        const auto* archivo = Form1->findChild<QMenu*>(QStringLiteral("Archivo1"));
        const auto* informacion = Form1->findChild<QMenu*>(QStringLiteral("Informacin1"));
        QVERIFY(archivo != nullptr && informacion != nullptr);
        QCOMPARE(Items(archivo->actions(), false), (NamedTexts{{"Salir1", "Salir"}}));
        QCOMPARE(Items(informacion->actions(), false),
                 (NamedTexts{{"DatosdelAutordelPrograma1", "Datos del Autor del Programa"},
                             {"DatosdelProgramaFuenteusado1", "Datos del Programa Fuente usado"}}));
        // No shortcut and no access letter ("&" in a Qt text makes one).
        for (QAction* action : bar->findChildren<QAction*>()) {
            QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->text()));
            QVERIFY2(QKeySequence::mnemonic(action->text()).isEmpty(), qPrintable(action->text()));
        }
    }

    // The drop-down menus are windows of their own; they show in the menu
    // bar's font, not in the desktop's default one.
    void menusUseTheMenuBarFont() {
        const auto* bar = Form1->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
        const QFont expected = bar->font();
        const auto menus = Form1->findChildren<QMenu*>();
        QCOMPARE(menus.size(), 2);
        for (QMenu* menu : menus) {
            const QFontInfo used(menu->font());
            QCOMPARE(used.family(), QFontInfo(expected).family());
            QCOMPARE(used.pixelSize(), QFontInfo(expected).pixelSize());
            QCOMPARE(menu->font(), expected);
        }
    }

    // Return and the keypad's Enter press the information window's focused
    // button, its only tab stop, which closes it.
    void returnPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        for (const auto& [item, window] : {std::pair{"DatosdelAutordelPrograma1", "Form2"},
                                           std::pair{"DatosdelProgramaFuenteusado1", "Form3"}}) {
            QTest::addRow("%s, Return", window) << item << window << int(Qt::Key_Return) << 0;
            QTest::addRow("%s, keypad Enter", window)
                << item << window << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        }
    }
    void returnPressesTheFocusedButton() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Form* form = window == QLatin1String("Form2") ? static_cast<Form*>(Form2) : Form3;
        bool shown = false;
        QString focusedName;
        WhenShownModally(form, shown, [&] {
            QWidget* focused = QApplication::focusWidget();
            focusedName = focused != nullptr ? focused->objectName() : QStringLiteral("(none)");
            // Through the window system, as a key typed by the user: it goes
            // where the focus is.
            QTest::keyClick(form->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            // The key ends the showing with the cancel result; should it not,
            // the test fails and the window is closed so that it cannot hang.
            if (form->ModalResult() != Form::kCancelResult) {
                shown = false;
                form->RequestClose();
            }
        });
        Item(item)->trigger(); // returns when the modal showing has ended
        QCOMPARE(focusedName, QStringLiteral("Button1"));
        QVERIFY2(shown, "the key did not close the window");
        QVERIFY(!form->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form1));
    }

    void showsInformationWindow_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("author") << QStringLiteral("DatosdelAutordelPrograma1")
                                << QStringLiteral("Form2");
        QTest::newRow("tools") << QStringLiteral("DatosdelProgramaFuenteusado1")
                               << QStringLiteral("Form3");
    }

    // Twice in a row: the same window each time, closed by its button, and
    // the main window active again with every field as it was.
    void showsInformationWindow() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        Form* form = window == QLatin1String("Form2") ? static_cast<Form*>(Form2) : Form3;
        const QPointer<Form> same = form;
        QAction* action = Item(item);
        QVERIFY(action != nullptr);
        const auto fieldsBefore = FieldTexts(*Form1);
        for (int showing = 0; showing < 2; ++showing) {
            bool shown = false;
            bool mainWindowBlocked = false;
            WhenShownModally(form, shown, [&] {
                mainWindowBlocked = QApplication::activeModalWidget() == form &&
                                    form->windowModality() == Qt::ApplicationModal;
                QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Button1")),
                                  Qt::LeftButton);
            });
            action->trigger(); // returns when the modal showing has ended
            QVERIFY2(shown, "the window was not shown modally and active");
            QVERIFY(mainWindowBlocked);
            QVERIFY(same != nullptr);
            QVERIFY(!form->isVisible());
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form1));
        }
        QVERIFY(FieldTexts(*Form1) == fieldsBefore);
    }

    // Last: it ends the application's loop.
    void salirEndsTheProgramAskingNothing() {
        TApplication& application = *TApplication::instance();
        QVERIFY(!application.Terminated());
        QAction* salir = Item(QStringLiteral("Salir1"));
        QVERIFY(salir != nullptr);
        salir->trigger();
        QTRY_VERIFY(application.Terminated());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(Form1->isVisible()); // the exit sequence hides it, not Salir
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestMainMenu test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_menu.moc"
