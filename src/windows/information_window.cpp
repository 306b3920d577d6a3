// What the two information windows share.
#include "information_window.h"

#include "deferred_picture.h"
#include "designed_style.h"
#include "failure_capture.h"
#include "picture_resource.h"

#include <QLabel>
#include <QPushButton>
#include <QVariant>

namespace velmora::windows {

InformationWindow::InformationWindow(QWidget* parent) : velmora::shell::Form(parent) {}

void InformationWindow::Complete(QLabel& picture, QPushButton& closeButton,
                                 const std::optional<QByteArray>& pictureJpeg) {
    const QByteArray jpeg =
        pictureJpeg ? *pictureJpeg
                    : ReadPictureResource(DesignedProperty(picture, "pictureResource").toString());
    ShowJpegWhenNeeded(picture, jpeg);
    velmora::shell::ConnectCaptured(&closeButton, &QPushButton::clicked, this,
                                    &InformationWindow::Button1Click);
}

void InformationWindow::Button1Click() {
    RequestClose();
}

} // namespace velmora::windows
