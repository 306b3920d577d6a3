// Decoding a picture control's JPEG picture on first need.
#include "deferred_picture.h"

#include "jpeg_image.h"
#include "picture_resource.h"

#include <QEvent>
#include <QLabel>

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
    ShowPicture(control_, DecodeJpeg(jpeg));
}

} // namespace velmora::windows
