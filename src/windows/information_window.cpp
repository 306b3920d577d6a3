// What the two information windows share.
#include "information_window.h"

#include "failure.h"
#include "failure_capture.h"
#include "jpeg_image.h"
#include "picture_resource.h"

#include <QLabel>
#include <QPushButton>
#include <QVariant>

#include <string>

namespace velmora::windows {

namespace {

// A dynamic property that the layout must give; a Construction failure if
// it does not.
QVariant RequiredProperty(const QWidget& widget, const char* name) {
    const QVariant value = widget.property(name);
    if (!value.isValid())
        throw velmora::Failure(velmora::FailureKind::Construction,
                               widget.objectName().toStdString() + " has no " + name);
    return value;
}

} // namespace

InformationWindow::InformationWindow(QWidget* parent) : velmora::shell::Form(parent) {}

void InformationWindow::Complete(QLabel& picture, QPushButton& closeButton,
                                 const std::optional<QByteArray>& pictureJpeg) {
    const QByteArray stream = pictureJpeg.value_or(
        ReadPictureResource(RequiredProperty(picture, "pictureResource").toString()));
    ShowPicture(picture, DecodeJpeg(stream));
    move(RequiredProperty(*this, "framePosition").toPoint());
    velmora::shell::ConnectCaptured(&closeButton, &QPushButton::clicked, this,
                                    &InformationWindow::Button1Click);
}

void InformationWindow::Button1Click() {
    RequestClose();
}

} // namespace velmora::windows
