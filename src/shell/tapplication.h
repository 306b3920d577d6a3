// The application object: owns the windows, runs the event loop, ends the
// program on request or on SIGTERM, and shows failures in a box.
#pragma once

#include "failure.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QString>

#include <exception>
#include <new>
#include <string>
#include <vector>

class QEventLoop;
class QSocketNotifier;

namespace velmora::shell {

class TApplication : public QApplication {
    Q_OBJECT

public:
    // Qt reads its own options from argv; hand it only the program name.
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
    // construction fails. The first window becomes MainWindow; later ones
    // are built as transient windows of it.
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
    // last created first.
    void DestroyWindows();

    // Where the last window construction that failed is coded: the start-up
    // failure box prints it.
    const void* FailedConstructionSite() const { return failedConstructionSite_; }

    // Backstop for whatever is not run through RunCaptured: an event
    // handler of a widget (an overridden mousePressEvent, say). Handlers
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
    template <class T> static void ConstructWindow(T*& reference, QWidget* parent);

    void SetTerminated();
    void ShowFailureText(const std::string& text);
    void WatchTerminationSignal();
    void AdoptWindow(QWidget* window);

    QString applicationTitle_;
    QWidget* mainWindow_ = nullptr;
    bool terminated_ = false;
    std::vector<QPointer<QWidget>> ownedWindows_;
    const void* failedConstructionSite_ = nullptr;
    QSocketNotifier* terminationNotifier_ = nullptr;
    // The OK button's icon, one for every failure box.
    QIcon failureButtonIcon_;
};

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
    AdoptWindow(reference);
}

} // namespace velmora::shell
