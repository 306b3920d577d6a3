// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The application object: window ownership, the event loop, termination and
// the failure box.
#include "shell/tapplication.h"

#include "shell/activation_scope.h"
#include "shell/after_first_frame.h"
#include "shell/failure_box.h"
#include "shell/failure_capture.h"
#include "shell/memory_release.h"

#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QScreen>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace velmora::shell {

namespace {

// The quit request that RequestTerminate posts to the application.
const QEvent::Type kQuitRequest = static_cast<QEvent::Type>(QEvent::registerEventType());

// SIGTERM (what the desktop sends at log-off) cannot touch Qt from the
// signal handler, so the handler writes a byte into a pipe that the event
// loop watches.
int terminationPipe[2] = {-1, -1};
struct sigaction previousTermAction;

void OnTerminationSignal(int) {
    // The signal may interrupt code between a failing call and its reading
    // of errno, which the write here may change.
    const int interruptedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(terminationPipe[1], &byte, 1);
    errno = interruptedErrno;
}

// The icon's pixels at one size: 8-bit RGBA, row after row, as the
// resources hold them (uncompressed, so the image reads them in place).
// The window system takes an icon as unpremultiplied ARGB32, so the pixels
// are converted to that once, and the pixmap keeps them as they are: no
// premultiplying for the pixmap and undoing it again for the window.
QPixmap ProgramIconAt(int size) {
    const QResource pixels(QStringLiteral(":/icons/velmora-%1.rgba").arg(size));
    const QByteArray bytes = pixels.uncompressedData();
    if (bytes.size() != qsizetype(size) * size * 4) {
        return {};
    }
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const QImage rgba(data, size, size, size * 4, QImage::Format_RGBA8888);
    return QPixmap::fromImage(rgba.convertToFormat(QImage::Format_ARGB32), Qt::NoFormatConversion);
}

// The sizes that title bars, task lists and window switchers draw a
// window's own icon at; a desktop that knows the program from its desktop
// entry takes the installed icons, up to the scalable one, instead. Every
// size is copied several times on its way to the window system, and a
// 128-pixel one (64 KiB) took about 50 page faults more at each start-up.
QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {48, 64}) {
        icon.addPixmap(ProgramIconAt(size));
    }
    return icon;
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), applicationTitle_(TitleFromExecutablePath(applicationFilePath())) {
    // Closing the main window ends the program through RequestTerminate,
    // never because Qt counts the visible windows.
    setQuitOnLastWindowClosed(false);
    // The X11 WM_CLASS class name, under which the desktop lists the program.
    setApplicationName(applicationTitle_);
    setDesktopFileName(QStringLiteral("velmora"));
    WatchTerminationSignal();
}

TApplication::~TApplication() {
    DestroyWindows();
    if (terminationNotifier_ != nullptr) {
        ::sigaction(SIGTERM, &previousTermAction, nullptr);
        delete terminationNotifier_;
        ::close(terminationPipe[0]);
        ::close(terminationPipe[1]);
        terminationPipe[0] = terminationPipe[1] = -1;
    }
}

TApplication* TApplication::instance() {
    return static_cast<TApplication*>(QCoreApplication::instance());
}

QString TApplication::TitleFromExecutablePath(const QString& path) {
    QString name = path.section(QLatin1Char('/'), -1);
    name = name.section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

void TApplication::WatchTerminationSignal() {
    if (::pipe2(terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return; // the program then simply ends on SIGTERM by default
    }
    terminationNotifier_ = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read);
    connect(terminationNotifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(terminationPipe[0], bytes, sizeof bytes) > 0) {
        }
        SetTerminated();
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &previousTermAction);
}

void TApplication::AdoptWindow(QWidget* window, std::function<void()> clearReference) {
    ownedWindows_.push_back({window, std::move(clearReference)});
    if (mainWindow_ == nullptr) {
        mainWindow_ = window;
        window->winId(); // the native window exists from now on, hidden
        // Decoding the icon's pictures, and sending them to the window
        // system, would hold up the first frame; the window manager takes
        // the icon a moment later all the same.
        CallAfterFirstFrame(*window, [this] { ShowProgramIcon(); });
    }
}

void TApplication::ShowProgramIcon() {
    if (windowIcon().isNull()) {
        setWindowIcon(ProgramIcon());
    }
}

void TApplication::RunEventLoop() {
    // X11 has no launcher request for the first window's state: it is shown
    // as laid out.
    if (mainWindow_ != nullptr) {
        mainWindow_->show();
        mainWindow_->activateWindow();
    }
    if (terminated_) {
        return;
    }
    QEventLoop loop;
    connect(this, &TApplication::terminatedSet, &loop, &QEventLoop::quit);
    loop.exec();
}

void TApplication::RequestTerminate() {
    postEvent(this, new QEvent(kQuitRequest));
}

bool TApplication::event(QEvent* event) {
    // Qt turns the session manager's "die" at the end of the desktop session
    // into QEvent::Quit; like the quit request, it ends the program at once,
    // without the closing of every window that Qt would otherwise try.
    if (event->type() == kQuitRequest || event->type() == QEvent::Quit) {
        SetTerminated();
        return true;
    }
    return QApplication::event(event);
}

void TApplication::SetTerminated() {
    if (terminated_) {
        return;
    }
    terminated_ = true;
    emit terminatedSet();
}

void TApplication::DestroyWindows() {
    for (const OwnedWindow& owned : ownedWindows_) {
        if (owned.window) {
            owned.window->hide();
        }
    }
    // Last first: the later windows are transient children of the first.
    while (!ownedWindows_.empty()) {
        const OwnedWindow owned = std::move(ownedWindows_.back());
        ownedWindows_.pop_back();
        owned.clearReference();
        delete owned.window.data();
    }
    mainWindow_ = nullptr;
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = true; // an event whose handler failed ends there
    RunCaptured([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void TApplication::ShowFailure(const velmora::Failure& failure) {
    ShowFailureText(velmora::WithFullStop(failure.message()));
}

void TApplication::ShowFailure(const std::exception& exception) {
    ShowFailureText(velmora::WithFullStop(exception.what()));
}

void TApplication::ShowFailureText(const std::string& text) {
    // The program is ending, at once: no box holds it up.
    if (terminated_) {
        return;
    }
    const ActivationScope activation;
    QWidget* const active = activation.PreviouslyActive();

    // No parent: the box belongs to the whole program, which its
    // application modality blocks without greying any window.
    FailureBox box(applicationTitle_, QString::fromStdString(text));
    // The end of the program (SIGTERM, the end of the session) closes the
    // box as if dismissed, so its loop lets the program's loops end.
    connect(this, &TApplication::terminatedSet, &box, &QDialog::reject);
    const QRect area = (active != nullptr ? active->screen() : box.screen())->availableGeometry();
    box.FitToScreen(area);
    if (active != nullptr) {
        box.CentreOn(area);
    }
    box.exec();
    ReleaseFreedMemoryAfter(box.text().size());
}

} // namespace velmora::shell
