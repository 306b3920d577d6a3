// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Reading a window's picture and decoding it on first need.
#include "windows/window_picture.h"

#include "failure/failure.h"
#include "jpeg/jpeg_image.h"
#include "shell/failure_capture.h"

#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>

#include <exception>
#include <utility>

namespace velmora::windows {

namespace {

// Watches the picture control, which owns it, and decodes its picture the
// first time the control is shown or painted.
class DeferredPicture : public QObject {
public:
    DeferredPicture(QLabel& control, QByteArray jpeg)
        : QObject(&control), control_(control), jpeg_(std::move(jpeg)) {
        control_.installEventFilter(this);
    }

protected:
    // The control is shown before its window is mapped and painted; a
    // control painted without being shown is being rendered (QWidget::grab,
    // say).
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &control_ &&
            (event->type() == QEvent::Show || event->type() == QEvent::Paint)) {
            Decode();
        }
        return false;
    }

private:
    void Decode();

    QLabel& control_;
    QByteArray jpeg_;
};

void DeferredPicture::Decode() {
    // Once only, whether or not the decoding succeeds.
    control_.removeEventFilter(this);
    const QByteArray jpeg = std::exchange(jpeg_, QByteArray());
    try {
        const QImage picture = jpeg::DecodeJpeg(jpeg);
        control_.setScaledContents(false);
        control_.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        control_.setPixmap(QPixmap::fromImage(picture));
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

} // namespace

QByteArray ReadPictureResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw velmora::Failure(velmora::FailureKind::Construction,
                               "Picture resource " + path.toStdString() + " is missing");
    }
    return file.readAll();
}

void ShowWindowPicture(QLabel& control, QByteArray jpeg) {
    jpeg::CheckJpeg(jpeg);
    new DeferredPicture(control, std::move(jpeg));
}

} // namespace velmora::windows
