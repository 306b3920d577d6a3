// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Runs the program's start-up sequence with windows chosen by the first
// argument, so that tst_startup can watch the start-up failure box and the
// exit code from outside. Every box is described on stdout and closed.
#include "shell/form.h"
#include "shell/startup.h"
#include "shell/tapplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <stdexcept>
#include <string>

using velmora::shell::Form;
using velmora::shell::TApplication;

namespace {

struct TGoodForm : Form {
    explicit TGoodForm(QWidget* parent) : Form(parent) { setWindowTitle(QStringLiteral("Good")); }
};
struct TBadLayoutForm : Form {
    explicit TBadLayoutForm(QWidget* parent) : Form(parent) {
        throw velmora::Failure(velmora::FailureKind::Construction, "Cannot read the layout");
    }
};
struct TLibraryFailureForm : Form {
    explicit TLibraryFailureForm(QWidget* parent) : Form(parent) {
        throw std::runtime_error("resource missing.");
    }
};

TGoodForm* GoodForm = nullptr;
TBadLayoutForm* BadLayoutForm = nullptr;
TLibraryFailureForm* LibraryFailureForm = nullptr;

void Print(const QString& key, const QString& value) {
    QString escaped = value;
    escaped.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    std::printf("%s=%s\n", qPrintable(key), escaped.toUtf8().constData());
    std::fflush(stdout);
}

// Describes and closes the box once it is up; until then, tries again.
void WatchForBox() {
    QTimer::singleShot(10, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return WatchForBox();
        int otherVisibleWindows = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            otherVisibleWindows += widget != box && widget->isVisible();
        Print("title", box->windowTitle());
        Print("text", box->text());
        Print("critical", box->icon() == QMessageBox::Critical ? "yes" : "no");
        Print("buttons", QString::number(box->buttons().size()));
        Print("ok", box->standardButtons() == QMessageBox::Ok ? "yes" : "no");
        Print("programIcon", box->windowIcon().isNull() ? "no" : "yes");
        Print("otherVisibleWindows", QString::number(otherVisibleWindows));
        Print("badLayoutFormReference", BadLayoutForm == nullptr ? "null" : "set");
        Print("constructionSite",
              QString::asprintf("%p", TApplication::instance()->FailedConstructionSite()));
        box->button(QMessageBox::Ok)->click();
    });
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    return velmora::shell::RunProgram(argc, argv, [&](TApplication& application) {
        WatchForBox();
        application.AddWindow(GoodForm);
        if (mode == "failure")
            application.AddWindow(BadLayoutForm);
        else if (mode == "library-exception")
            application.AddWindow(LibraryFailureForm);
        else // a normal start; the main window is closed at once
            QTimer::singleShot(0, [] { GoodForm->RequestClose(); });
    });
}
