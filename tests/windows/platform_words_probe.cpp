// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Runs the program's start-up with its own three windows and prints the words
// that Qt writes for it, so that tst_platform_words can read them under each
// language setting from outside (Qt reads the language from the environment
// once per process): the first field's and a result field's context menus,
// then the failure box's button after "5abc" is computed. With the argument
// "startup-failure" the windows fail to build instead, and the start-up
// failure box's button is printed. Every box is closed as it is read.
#include "shell/startup.h"
#include "shell/tapplication.h"
#include "windows/Unit1.h"
#include "windows/information_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

void Print(const char* key, const QStringList& words) {
    std::printf("%s=%s\n", key, words.join(QLatin1Char('|')).toUtf8().constData());
    std::fflush(stdout);
}

// The texts of the field's context menu, as the keyboard opens it.
QStringList ContextMenuTexts(QLineEdit& field) {
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(4, 4),
                              field.mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(&field, &request);
    QStringList texts;
    QMenu* menu = field.findChild<QMenu*>();
    if (menu == nullptr)
        return texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    menu->close();
    return texts;
}

// Prints the buttons of the modal box once it is up, then presses its
// first button; until it is up, looks again.
void ReadBoxWhenShown(const char* key) {
    QTimer::singleShot(10, [key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return ReadBoxWhenShown(key);
        QStringList texts;
        for (const QAbstractButton* button : box->buttons())
            texts << button->text();
        Print(key, texts);
        box->buttons().value(0)->click();
    });
}

void ReadFormWords(velmora::shell::TApplication& application) {
    using velmora::windows::Form1;
    auto* first = Form1->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* result = Form1->findChild<QLineEdit*>(QStringLiteral("Edit4"));
    auto* compute = Form1->findChild<QPushButton*>(QStringLiteral("Button1"));
    if (first == nullptr || result == nullptr || compute == nullptr) {
        std::printf("error=Form1 lacks Edit1, Edit4 or Button1\n");
        application.RequestTerminate();
        return;
    }
    Print("field-menu", ContextMenuTexts(*first));
    Print("result-menu", ContextMenuTexts(*result));
    first->setText(QStringLiteral("5abc"));
    ReadBoxWhenShown("failure-box");
    compute->click(); // returns once the box is closed
    application.RequestTerminate();
}

} // namespace

int main(int argc, char** argv) {
    const bool startupFailure = argc > 1 && std::strcmp(argv[1], "startup-failure") == 0;
    return velmora::shell::RunProgram(
        argc, argv, [startupFailure](velmora::shell::TApplication& application) {
            if (startupFailure) {
                ReadBoxWhenShown("startup-box");
                throw std::runtime_error("no windows in this run");
            }
            using namespace velmora::windows;
            application.AddWindow(Form1);
            application.AddWindow(Form2);
            application.AddWindow(Form3);
            QTimer::singleShot(0, &application, [&application] { ReadFormWords(application); });
        });
}
