// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Runs the program's real start-up with an author window whose portrait
// stream is cut short. libjpeg would only warn about it and paint the rest
// grey; the window's construction has to fail instead, so start-up shows the
// "Application Error" box and the process ends with exit code 1.
// Prints what the box showed; check_startup_failure.cmake judges it.
#include "shell/startup.h"
#include "shell/tapplication.h"
#include "windows/information_window.h"
#include "windows/window_picture.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

using namespace velmora::windows;

namespace {

class Form2WithCutPortrait : public TForm2 {
public:
    explicit Form2WithCutPortrait(QWidget* parent) : TForm2(parent, CutPortrait()) {}

private:
    static QByteArray CutPortrait() {
        const QByteArray portrait =
            ReadPictureResource(QStringLiteral(":/pictures/author-portrait.jpg"));
        return portrait.left(portrait.size() * 2 / 3);
    }
};

// Closes the first message box and prints it. Should the start-up go on to
// the event loop instead, it ends the program, which then exits with 0.
void WatchForTheBox(velmora::shell::TApplication& application) {
    auto* timer = new QTimer(&application);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, &application, [&application, timer] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("box title: %s\nbox icon: %s\nbox text: %s\n",
                        qPrintable(box->windowTitle()),
                        box->icon() == QMessageBox::Critical ? "critical" : "other",
                        qPrintable(box->text()));
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window != box && window->isVisible())
                    std::printf("visible window: %s\n", qPrintable(window->objectName()));
            }
            timer->stop();
            box->button(QMessageBox::Ok)->click();
        } else if (application.MainWindow() != nullptr && application.MainWindow()->isVisible()) {
            std::printf("no box: the event loop started\n");
            timer->stop();
            application.RequestTerminate();
        }
    });
    timer->start();
}

} // namespace

int main(int argc, char** argv) {
    velmora::shell::Form* mainWindow = nullptr;
    Form2WithCutPortrait* authorWindow = nullptr;
    const int exitCode =
        velmora::shell::RunProgram(argc, argv, [&](velmora::shell::TApplication& application) {
            WatchForTheBox(application);
            application.AddWindow(mainWindow);
            mainWindow->setObjectName(QStringLiteral("Form1"));
            application.AddWindow(authorWindow);
            application.AddWindow(Form3);
        });
    std::printf("author window reference: %s\n", authorWindow == nullptr ? "null" : "set");
    std::printf("Form3 reference: %s\n", Form3 == nullptr ? "null" : "set");
    std::fflush(stdout);
    return exitCode;
}
