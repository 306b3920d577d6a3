// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The application object: owns the windows, runs the event loop, ends the
// program on request or on SIGTERM, and shows failures in a box.
#pragma once

#include "failure/failure.h"

#include <QApplication>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <new>
#include <string>
#include <vector>

class QEventLoop;
class QSocketNotifier;

namespace velmora::shell {

class TApplication : public QApplication {
    Q_OBJECT

public:
    // Passes argc and argv on to QApplication, which takes its own options
    // (-style, -reverse ...) out of them and keeps both for its lifetime.
    // RunProgram hands it the program name alone, so that no option of Qt's
    // changes the program.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    static TApplication* instance();

    // The executable's file name without its folder, cut at its first ".",
    // every character after the first lower-cased: "CALCULO.EXE" -> "Calculo".
    static QString TitleFromExecutablePath(const QString& path);

    // The caption of every failure box and the desktop's name for the program.
    const QString& ApplicationTitle() const { return applicationTitle_; }
    QWidget* MainWindow() const { return mainWindow_; }
    bool Terminated() const { return terminated_; }

    // Constructs a window of class T owned by the application. `reference`
    // holds the window from the start of its construction, so code run by
    // the constructor already sees it; it is cleared again when the
    // construction fails, and by DestroyWindows, so that no window global
    // outlives its window; `reference` (one of the program's window
    // globals) must live as long as the application's windows. The first
    // window becomes MainWindow; later ones are built as transient windows
    // of it.
    template <class T> void AddWindow(T*& reference);

    // Gives every window of the program, now and later, the installed icon,
    // for the title bars, Alt+Tab and the taskbar. Done once MainWindow's
    // first frame is on the screen, and before a start-up failure box.
    void ShowProgramIcon();

    // Shows MainWindow and handles events until Terminated becomes true.
    void RunEventLoop();
    // Posts the quit request; taking it from the queue sets Terminated.
    void RequestTerminate();

    // Shows the failure's message in the application's failure box and
    // returns when the user has dismissed it.
    void ShowFailure(const velmora::Failure& failure);
    // The same box for any other error, with its what() as the message.
    void ShowFailure(const std::exception& exception);

    // The exit sequence: hides every window, then destroys the owned ones,
    // last created first, each reference given to AddWindow cleared before
    // its window goes.
    void DestroyWindows();

    // Where the last window construction that failed is coded: the start-up
    // failure box prints it. The executable is position-independent and the
    // system loads it at a random address on every run (address space layout
    // randomisation), so the address printed changes from run to run; less
    // the load address (/proc/PID/maps) it is the same place in the file.
    const void* FailedConstructionSite() const { return failedConstructionSite_; }

    // Runs every event under RunCaptured: the backstop for the event
    // handlers of widgets (an overridden mousePressEvent, say). Handlers
    // connected to signals must go through ConnectCaptured instead: an
    // exception that unwinds through Qt's signal emission, which Qt does not
    // support, may leave Qt's state broken before it gets here.
    bool notify(QObject* receiver, QEvent* event) override;

signals:
    // Emitted once, when Terminated becomes true; ends every running loop.
    void terminatedSet();

protected:
    bool event(QEvent* event) override;

private:
    // A window the application owns, and how to clear the reference that
    // AddWindow set to it.
    struct OwnedWindow {
        QPointer<QWidget> window;
        std::function<void()> clearReference;
    };

    template <class T> static void ConstructWindow(T*& reference, QWidget* parent);

    void SetTerminated();
    void ShowFailureText(const std::string& text);
    void WatchTerminationSignal();
    void AdoptWindow(QWidget* window, std::function<void()> clearReference);

    QString applicationTitle_;
    QWidget* mainWindow_ = nullptr;
    bool terminated_ = false;
    std::vector<OwnedWindow> ownedWindows_;
    const void* failedConstructionSite_ = nullptr;
    QSocketNotifier* terminationNotifier_ = nullptr;
};

// Not `reference = new T(parent)`, which would set `reference` only once the
// constructor has returned: the memory is taken first, `reference` points at
// it, and the window is built there (placement new), so its constructor
// already finds itself through `reference`. A constructor that throws gives
// the memory back, as `new` would have, and leaves `reference` null. A
// function of its own, so that a failed construction can be told apart by
// where it is coded (FailedConstructionSite).
template <class T> void TApplication::ConstructWindow(T*& reference, QWidget* parent) {
    void* memory = ::operator new(sizeof(T));
    reference = static_cast<T*>(memory);
    try {
        new (memory) T(parent);
    } catch (...) {
        reference = nullptr;
        ::operator delete(memory);
        throw;
    }
}

template <class T> void TApplication::AddWindow(T*& reference) {
    try {
        ConstructWindow(reference, mainWindow_);
    } catch (...) {
        failedConstructionSite_ = reinterpret_cast<const void*>(&ConstructWindow<T>);
        throw;
    }
    AdoptWindow(reference, [&reference] { reference = nullptr; });
}

} // namespace velmora::shell
