// Decoding a picture control's JPEG picture on first need.
#include "deferred_picture.h"

#include "failure_capture.h"
#include "jpeg_image.h"
#include "picture_resource.h"

#include <QEvent>
#include <QLabel>
#include <QMetaObject>

#include <exception>
#include <utility>

namespace velmora::windows {

void ShowJpegWhenNeeded(QLabel& control, QByteArray jpeg) {
    CheckJpeg(jpeg);
    new DeferredPicture(control, std::move(jpeg));
}

DeferredPicture::DeferredPicture(QLabel& control, QByteArray jpeg)
    : QObject(&control), control_(control), jpeg_(std::move(jpeg)) {
    control_.installEventFilter(this);
}

// The control is shown before its window is mapped and painted; a control
// painted without being shown is being rendered (QWidget::grab, say).
bool DeferredPicture::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &control_ && (event->type() == QEvent::Show || event->type() == QEvent::Paint))
        Decode();
    return false;
}

void DeferredPicture::Decode() {
    // Once only, whether or not the decoding succeeds.
    control_.removeEventFilter(this);
    const QByteArray jpeg = std::exchange(jpeg_, QByteArray());
    try {
        ShowPicture(control_, DecodeJpeg(jpeg));
    } catch (...) {
        // The picture is asked for while Qt shows the window's controls one
        // by one; a failure box opened there would run its loop in the middle
        // of that walk. It opens once the showing is done, as any handler's
        // failure does.
        QMetaObject::invokeMethod(
            &control_,
            [failure = std::current_exception()] {
                shell::RunCaptured([&failure] { std::rethrow_exception(failure); });
            },
            Qt::QueuedConnection);
    }
}

} // namespace velmora::windows
